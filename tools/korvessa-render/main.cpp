// korvessa-render: runs a sound file or the embedded demo riff through the plug-in, as a host does,
// and writes the stereo result with one summary line.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "audio_file.h"
#include "demo_riff.h"
#include "korvessa_bridge.h"
#include "options.h"
#include "param_lookup.h"
#include "plugin/entry.h"
#include "vst_host.h"

namespace {

void print_info(zk_vst_host& host, bool ours) {
    AEffect* e = host.effect();
    std::printf("effect name: %s\n", host.text(effGetEffectName, 0, kVstMaxEffectNameLen).c_str());
    std::printf("vendor: %s\n", host.text(effGetVendorString, 0, kVstMaxVendorStrLen).c_str());
    std::printf("product: %s\n", host.text(effGetProductString, 0, kVstMaxProductStrLen).c_str());
    const uint32_t id = static_cast<uint32_t>(e->uniqueID);
    auto printable = [](uint32_t c) { return std::isprint(static_cast<int>(c)) ? static_cast<char>(c) : '?'; };
    std::printf("unique id: 0x%08X '%c%c%c%c'\n", id, printable(id >> 24), printable((id >> 16) & 0xFF),
                printable((id >> 8) & 0xFF), printable(id & 0xFF));
    std::printf("version: %d, vendor version: %ld, VST version: %ld, category: %ld\n", e->version,
                static_cast<long>(host.dispatch(effGetVendorVersion)), static_cast<long>(host.dispatch(effGetVstVersion)),
                static_cast<long>(host.dispatch(effGetPlugCategory)));
    std::printf("programs: %d, parameters: %d, inputs: %d, outputs: %d, initial delay: %d\n", e->numPrograms,
                e->numParams, e->numInputs, e->numOutputs, e->initialDelay);
    std::string flags;
    const std::pair<int32_t, const char*> names[] = {
        {effFlagsHasEditor, "HasEditor"}, {effFlagsCanReplacing, "CanReplacing"},
        {effFlagsProgramChunks, "ProgramChunks"}, {effFlagsIsSynth, "IsSynth"},
        {effFlagsNoSoundInStop, "NoSoundInStop"}, {effFlagsCanDoubleReplacing, "CanDoubleReplacing"}};
    for (auto& [bit, name] : names)
        if (e->flags & bit) flags += std::string(flags.empty() ? "" : " ") + name;
    std::printf("flags: 0x%X %s\n", static_cast<unsigned>(e->flags), flags.c_str());
    std::printf("program name: %s\n", host.text(effGetProgramName, 0, kVstMaxProgNameLen).c_str());
    if (ours) {
        for (int p = 0; p < zk_bridge_program_count(); ++p) std::printf("factory program %d: %s\n", p, zk_bridge_program_name(p));
    }
    for (int i = 0; i < e->numParams; ++i) {
        std::printf("parameter %d: name \"%s\", host name \"%s\", display \"%s\", label \"%s\", value %.6f\n", i,
                    zk_param_name(e, ours, i).c_str(), host.text(effGetParamName, i, kVstMaxParamStrLen).c_str(),
                    host.text(effGetParamDisplay, i, kVstMaxParamStrLen).c_str(),
                    host.text(effGetParamLabel, i, kVstMaxParamStrLen).c_str(), e->getParameter(e, i));
    }
}

struct level {
    double peak = 0.0, rms = 0.0;
};

level measure(const std::vector<float>& a, const std::vector<float>* b = nullptr) {
    level l;
    double sum = 0.0;
    size_t n = 0;
    for (const auto* v : {&a, b}) {
        if (!v) continue;
        for (float s : *v) {
            l.peak = std::max(l.peak, static_cast<double>(std::fabs(s)));
            sum += static_cast<double>(s) * s;
        }
        n += v->size();
    }
    l.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    return l;
}

std::string dbfs(double v) {
    if (!(v > 0.0)) return "-inf";
    char t[32];
    std::snprintf(t, sizeof t, "%.1f", 20.0 * std::log10(v));
    return t;
}

// A progress bar on standard error, for a terminal only.
void progress_bar(size_t done, size_t total) {
    static int shown = -1;
    const int percent = total ? static_cast<int>(done * 100 / total) : 100;
    if (percent == shown) return;
    shown = percent;
    const int width = 40, filled = percent * width / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), ' ').c_str(), percent);
    if (done >= total) std::fprintf(stderr, "\r%s\r", std::string(50, ' ').c_str());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    render_options o;
    if (const int status = zk_parse_render_options(argc, argv, o); status >= 0) return status;
    std::string error;
    if (!o.info && !zk_output_format_known(o.output, error)) return zk_cli_fail(error);
    const bool ours = o.plugin.empty();

    // The input first: a bad file is reported before any plug-in is loaded.
    zk_mono_audio input;
    if (!o.info) {
        if (o.input.empty()) {
            input.rate = o.rate;
            input.samples = zk_demo_riff(o.rate);
        } else if (!zk_read_mono(o.input, input, error)) {
            return zk_cli_fail(error);
        }
    }

    zk_vst_host host;
    const bool created = ours ? host.create(&VSTPluginMain, error) : host.createFromLibrary(o.plugin, error);
    if (!created) return zk_cli_fail(error);
    if (o.info) {
        if (ours ? !zk_apply_amp_options(host.effect(), o.amp, error)
                 : !zk_apply_settings(host.effect(), false, o.amp.sets, error))
            return zk_cli_fail(error);
        print_info(host, ours);
        return 0;
    }

    host.start(static_cast<float>(input.rate), o.block);
    if (ours ? !zk_apply_amp_options(host.effect(), o.amp, error)
             : !zk_apply_settings(host.effect(), false, o.amp.sets, error))
        return zk_cli_fail(error);

    std::vector<float> left, right;
    const bool bar = isatty(STDERR_FILENO) && input.samples.size() > static_cast<size_t>(input.rate) * 3;
    const std::clock_t begin = std::clock();
    host.render(input.samples, left, right, bar ? &progress_bar : nullptr);
    const double cpu = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    host.stop();

    if (!zk_write_stereo(o.output, left, right, input.rate, error)) return zk_cli_fail(error);
    const double seconds = static_cast<double>(input.samples.size()) / input.rate;
    const level in = measure(input.samples), out = measure(left, &right);
    std::printf("%s -> %s: %.2f s at %d Hz; in peak %s dBFS, RMS %s dBFS; out peak %s dBFS, RMS %s dBFS; "
                "CPU %.3f s, %.1fx real time\n",
                o.input.empty() ? "demo" : o.input.c_str(), o.output.c_str(), seconds, input.rate,
                dbfs(in.peak).c_str(), dbfs(in.rms).c_str(), dbfs(out.peak).c_str(), dbfs(out.rms).c_str(), cpu,
                cpu > 0.0 ? seconds / cpu : 0.0);
    return 0;
}
