// korvessa-render: runs a sound file or the embedded demo riff through the plug-in, as a host does,
// and writes the stereo result with one summary line.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "audio_in.h"
#include "audio_out.h"
#include "demo_riff.h"
#include "korvessa_bridge.h"
#include "options.h"
#include "param_lookup.h"
#include "plugin/entry.h"
#include "plugin_search.h"
#include "render_stream.h"
#include "vst_host.h"

namespace {

// Most values come through the VST interface, so they work for a foreign plug-in too. The factory
// program list comes from the bridge into our own application, so it needs ours to be true.
void print_info(zk_vst_host& host, bool ours) {
    AEffect* e = host.effect();
    std::printf("effect name: %s\n", host.text(effGetEffectName, 0, kVstMaxEffectNameLen).c_str());
    std::printf("vendor: %s\n", host.text(effGetVendorString, 0, kVstMaxVendorStrLen).c_str());
    std::printf("product: %s\n", host.text(effGetProductString, 0, kVstMaxProductStrLen).c_str());
    // Made unsigned so that id >> 24 brings in zeros: each byte handed to isprint then lies in 0
    // to 255, the range it accepts. An id of 0x41424344 prints 'ABCD', and an unprintable byte
    // shows as '?'.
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
    // A set bit that the table does not list still shows in the hexadecimal value.
    for (auto& [bit, name] : names)
        if (e->flags & bit) flags += std::string(flags.empty() ? "" : " ") + name;
    std::printf("flags: 0x%X %s\n", static_cast<unsigned>(e->flags), flags.c_str());
    std::printf("program name: %s\n", host.text(effGetProgramName, 0, kVstMaxProgNameLen).c_str());
    if (ours) {
        for (int p = 0; p < zk_bridge_program_count(); ++p) std::printf("factory program %d: %s\n", p, zk_bridge_program_name(p));
    }
    // The strings behind these c_str() pointers are temporaries that live until printf returns, so
    // they must stay inside the call.
    for (int i = 0; i < e->numParams; ++i) {
        std::printf("parameter %d: name \"%s\", host name \"%s\", display \"%s\", label \"%s\", value %.6f\n", i,
                    zk_param_name(e, ours, i).c_str(), host.text(effGetParamName, i, kVstMaxParamStrLen).c_str(),
                    host.text(effGetParamDisplay, i, kVstMaxParamStrLen).c_str(),
                    host.text(effGetParamLabel, i, kVstMaxParamStrLen).c_str(), e->getParameter(e, i));
    }
}

// Takes a linear amplitude, with 1.0 as full scale: 0.5 gives "-6.0". The negated test sends NaN
// to "-inf" along with zero and negative values.
std::string dbfs(double v) {
    if (!(v > 0.0)) return "-inf";
    char t[32];
    std::snprintf(t, sizeof t, "%.1f", 20.0 * std::log10(v));
    return t;
}

// The input a render pulls from: the file, or the embedded riff.
struct input_source {
    zk_mono_reader file;
    std::vector<float> demo;
    // Never passes demo.size(), so the unsigned subtraction in pull cannot wrap.
    size_t demoAt = 0;
    bool isDemo = false;

    // A short count marks the end, as with zk_mono_reader::read. With 1000 demo samples and demoAt
    // at 900, a request for 512 gives 100 and the next gives 0.
    size_t pull(float* out, size_t n) {
        if (!isDemo) return file.read(out, n);
        const size_t got = std::min(n, demo.size() - demoAt);
        std::copy_n(demo.begin() + static_cast<std::ptrdiff_t>(demoAt), got, out);
        demoAt += got;
        return got;
    }
};

// For a foreign plug-in only the --set values are passed on; the parser has already refused
// --program and --preset together with --plugin.
bool apply(zk_vst_host& host, bool ours, const render_options& o, std::string& error) {
    return ours ? zk_apply_amp_options(host.effect(), o.amp, error)
                : zk_apply_settings(host.effect(), false, o.amp.sets, error);
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit, writes fail with an error we report instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    render_options o;
    // A status of zero or more ends the program with that exit code; -1 means go on.
    if (const int status = zk_parse_render_options(argc, argv, o); status >= 0) return status;
    std::string error;
    if (!o.info && !zk_output_format_known(o.output, error)) return zk_cli_fail(error);
    const bool ours = o.plugin.empty();

    // The input first: a bad file is reported before any plug-in is loaded.
    input_source input;
    int rate = o.rate;
    // Used only to decide on the progress bar and to size it, since a file's declared length may
    // be wrong.
    uint64_t expected = 0;
    if (!o.info) {
        if (o.input.empty()) {
            input.isDemo = true;
            input.demo = zk_demo_riff(o.rate);
            expected = input.demo.size();
        } else {
            if (!input.file.open(o.input, error)) return zk_cli_fail(error);
            rate = input.file.rate();
            // The parser's range check covers --rate alone; a file's own rate is known only once
            // it is open.
            if (rate < zk_render_min_rate || rate > zk_render_max_rate)
                return zk_cli_fail("cannot render '" + o.input + "': its sample rate, " + std::to_string(rate) +
                                   " Hz, is outside " + std::to_string(zk_render_min_rate) + " to " +
                                   std::to_string(zk_render_max_rate) + " Hz; resample it first");
            // output.finish renames the result over this name, so rendering onto the input would
            // replace the source recording.
            if (input.file.is_same_file(o.output))
                return zk_cli_fail("the output '" + o.output + "' is the input file; give another output name");
            // A negative count must become 0 before the cast: -1 would turn into
            // 18446744073709551615 and bring up a bar with an absurd total.
            expected = static_cast<uint64_t>(std::max<int64_t>(input.file.frames_declared(), 0));
        }
    }

    zk_vst_host host;
    // An empty result means the search failed and error holds the reason.
    const std::string plugin = ours ? std::string() : zk_find_plugin(o.plugin, error);
    if (!ours && plugin.empty()) return zk_cli_fail(error);
    const bool created = ours ? host.create(&VSTPluginMain, error) : host.createFromLibrary(plugin, error);
    if (!created) return zk_cli_fail(error);
    if (o.info) {
        // Settings go in before printing, so the values listed include what the command line asked
        // for.
        if (!apply(host, ours, o, error)) return zk_cli_fail(error);
        print_info(host, ours);
        // Output is buffered, so a failed write may show only at this flush.
        return std::fflush(stdout) == 0 ? 0 : zk_cli_fail("cannot print to standard output");
    }

    host.start(static_cast<float>(rate), o.block);
    // Settings are applied before the output is opened, so a refused one leaves no temporary file
    // behind.
    if (!apply(host, ours, o, error)) return zk_cli_fail(error);

    zk_stereo_writer output;
    // From here on, an early return relies on the writer's destructor to remove the temporary
    // file.
    if (!output.open(o.output, rate, error)) return zk_cli_fail(error);
    // A bar on a terminal only, and only for renders long enough to wait for.
    const bool bar = isatty(STDERR_FILENO) && expected > static_cast<uint64_t>(rate) * 3;
    zk_render_totals totals;
    // Holds input by reference, so input must outlive the render.
    const zk_input_pull pull = [&input](float* out, size_t n) { return input.pull(out, n); };
    // An expected count of 0 stands for no bar. At 44100 Hz the bar needs more than 132300 frames,
    // which the demo of about ten seconds exceeds.
    if (!zk_render_stream(host, pull, output, bar ? expected : 0, totals, error)) return zk_cli_fail(error);
    host.stop();
    // Must come before output.finish: if nothing could be decoded, returning here leaves the
    // target name untouched. A warning is not a failure, and the frames that were decoded are
    // still written out.
    if (!input.isDemo) {
        std::string warning;
        if (!input.file.finish(error, warning)) return zk_cli_fail(error);
        if (!warning.empty()) std::fprintf(stderr, "warning: %s\n", warning.c_str());
    }
    if (!output.finish(error)) return zk_cli_fail(error);

    const double seconds = static_cast<double>(totals.frames) / rate;
    const double outPeak = std::max(totals.left.peak, totals.right.peak);
    // Both channels are pooled before the root is taken. Sums of 8 and 0 over 100 samples each
    // give sqrt(8 / 200) = 0.2, printed as -14.0. The floor of 1 avoids dividing by zero when no
    // samples were counted.
    const double outRms = std::sqrt((totals.left.sum() + totals.right.sum()) /
                                    static_cast<double>(std::max<uint64_t>(totals.left.count + totals.right.count, 1)));
    // The real-time factor is audio seconds per CPU second: 10 s rendered in 0.5 s gives 20.0x. A
    // CPU time of zero prints 0.0x instead of dividing by it.
    std::printf("%s -> %s: %.2f s at %d Hz; in peak %s dBFS, RMS %s dBFS; out peak %s dBFS, RMS %s dBFS; "
                "CPU %.3f s, %.1fx real time\n",
                o.input.empty() ? "demo" : o.input.c_str(), o.output.c_str(), seconds, rate,
                dbfs(totals.in.peak).c_str(), dbfs(totals.in.rms()).c_str(), dbfs(outPeak).c_str(),
                dbfs(outRms).c_str(), totals.cpu, totals.cpu > 0.0 ? seconds / totals.cpu : 0.0);
    // A summary that cannot be printed (standard output on a full disk) is a failure too.
    return std::fflush(stdout) == 0 ? 0 : zk_cli_fail("cannot print the summary line to standard output");
}
