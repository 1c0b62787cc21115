/*
 * Turns the command line into a render_options and settles which combinations make sense. The amp
 * options and the renderer's own are registered on one parser, which checks each value's range as
 * it parses. File names are gathered in a plain list and given their roles afterwards by count.
 * The result is -1 to go on, or an exit status the caller must return at once.
 */
#include "options.h"

#include <vector>

int zk_parse_render_options(int argc, char** argv, render_options& o) {
    zk_cli cli("korvessa-render", {"[OPTIONS] [INPUT] OUTPUT", "--info [OPTIONS]"},
               "Runs a sound file (or, without INPUT, the embedded ten-second guitar riff) through the Korvessa\n"
               "Emulation plug-in and writes the stereo result (32-bit float WAV, or the format OUTPUT's extension\n"
               "names: .flac .aiff .caf .w64 .au .ogg). INPUT: any file libsndfile reads; its first channel is used.",
               "Prints one summary line: input and output peak and RMS (dBFS), CPU seconds, real-time factor.");
    zk_add_amp_options(cli, o.amp);
    CLI::App& app = cli.app();
    app.add_option("--block", o.block, "host block size (default 512)")
        ->type_name("N")
        ->check(zk_cli_int_range(1, 1 << 20, "a frame count"));
    // The option is kept because o.rate cannot show whether the user gave it: --rate 44100 equals
    // the default, yet must still be refused with an input file.
    CLI::Option* rate = app.add_option("--rate", o.rate, "sample rate of the demo (default 44100; a file keeps its own)")
                            ->type_name("HZ")
                            ->check(zk_cli_int_range(zk_render_min_rate, zk_render_max_rate, "a sample rate in Hz"));
    app.add_flag("--info", o.info, "print what the plug-in reports, every parameter included, and exit");
    app.add_option("--plugin", o.plugin,
                   "host another VST2 plug-in (.so) instead; only --set applies then. A name without\n"
                   "a folder is looked for in $LXVST_PATH, $VST_PATH, this program's ../lib/lxvst and\n"
                   "../lib/vst, ~/.lxvst, ~/.vst, /usr/local/lib/lxvst and /usr/lib/lxvst (and vst)")
        ->type_name("PATH|NAME");
    std::vector<std::string> files;
    // The empty group hides this entry from the help, where the usage lines already show the
    // files.
    app.add_option("files", files)->group("");
    if (const int status = cli.parse(argc, argv); status >= 0) return status;

    if (o.info) {
        if (!files.empty()) return zk_cli_fail("--info takes no files");
    } else if (files.size() == 1) {
        // A lone name is the output; o.input stays empty, which main takes as a request for the
        // demo.
        o.output = files[0];
    } else if (files.size() == 2) {
        o.input = files[0];
        o.output = files[1];
    } else {
        return zk_cli_fail(files.empty() ? "no output file given (see --help)" : "too many files given (see --help)");
    }
    if (!o.input.empty() && rate->count())
        return zk_cli_fail("--rate applies to the demo only; a file keeps its own rate");
    if (!o.plugin.empty() && (!o.amp.program.empty() || !o.amp.preset.empty()))
        return zk_cli_fail("--program and --preset apply to Korvessa only, not to --plugin");
    return -1;
}
