// The Windows DLL's speed as a host runs it: one factory program at 44.1 kHz in 512-frame blocks on
// the reference input (the demo riff), looped to the length asked for. Prints the real-time factor:
// seconds of audio per CPU second of the process, and per wall-clock second. A benchmark, not a
// test (run under wine it measures wine's process too):
//   korvessa_win_bench --dll=Korvessa.dll --ref=DIR [--program=9] [--seconds=30]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "reference.h"
#include "vst_host.h"

namespace {

double cpu_seconds() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

double wall_seconds() {
    LARGE_INTEGER now, rate;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&rate);
    return static_cast<double>(now.QuadPart) / static_cast<double>(rate.QuadPart);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dll, ref;
    int program = 9;
    double seconds = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--dll=", 0) == 0) dll = a.substr(6);
        else if (a.rfind("--ref=", 0) == 0) ref = a.substr(6);
        else if (a.rfind("--program=", 0) == 0) program = std::atoi(a.c_str() + 10);
        else if (a.rfind("--seconds=", 0) == 0) seconds = std::atof(a.c_str() + 10);
        else return fail("unknown option " + a + " (--dll=PATH --ref=DIR [--program=N] [--seconds=S])");
    }
    if (program < 0 || program >= zk_ref::programs) return fail("--program takes 0.." + std::to_string(zk_ref::programs - 1));
    std::vector<float> input, values;
    if (!zk_ref::read(zk_ref::input(ref), input) || !zk_ref::read(zk_ref::params(ref, program), values) ||
        values.size() != static_cast<size_t>(zk_ref::parameters))
        return fail("no reference input or parameters in " + ref + " (the native build's korvessa_win_reference writes them)");
    HMODULE module = LoadLibraryA(dll.c_str());
    if (!module) return fail("cannot load " + dll);
    auto entry = reinterpret_cast<vst_entry_fn>(reinterpret_cast<void*>(GetProcAddress(module, "VSTPluginMain")));
    zk_vst_host host;
    std::string error;
    if (!entry || !host.create(entry, error)) return fail("no plug-in in " + dll + ": " + error);
    host.start(zk_ref::rate, zk_ref::block);
    AEffect* e = host.effect();
    for (int i = 0; i < zk_ref::parameters; ++i) e->setParameter(e, i, values[i]);

    // Whole blocks only, so that every pass of the loop is the same host blocks.
    const size_t piece = input.size() / zk_ref::block * zk_ref::block;
    std::vector<float> left(piece), right(piece);
    host.process(input.data(), piece, left.data(), right.data());  // warm-up
    const size_t total = static_cast<size_t>(seconds * zk_ref::rate);
    const double cpu = cpu_seconds(), wall = wall_seconds();
    size_t done = 0;
    while (done < total) {
        host.process(input.data(), piece, left.data(), right.data());
        done += piece;
    }
    const double usedCpu = cpu_seconds() - cpu, usedWall = wall_seconds() - wall;
    host.stop();
    const double audio = static_cast<double>(done) / zk_ref::rate;
    std::printf("program %d, %.1f s of audio at %d Hz in %d-frame blocks: %.1f x real time per CPU second, %.1f x per wall-clock second\n",
                program, audio, zk_ref::rate, zk_ref::block, usedCpu > 0 ? audio / usedCpu : 0.0,
                usedWall > 0 ? audio / usedWall : 0.0);
    return 0;
}
