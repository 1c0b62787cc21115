/*
 * Binds each option to a field of zk_standalone_options, so that parsing fills the caller's struct
 * directly and an option left out keeps the field's default. Parsing comes last, because the
 * shared and the platform's options must be registered before the arguments are read.
 */
#include "standalone/options.h"

#include "cli.h"

int zk_parse_standalone_options(int argc, const char* const* argv, const std::string& program, zk_standalone_options& o,
                                const std::function<void(zk_cli&)>& more) {
    zk_cli cli(program, {"[OPTIONS]", "--list"},
               "The Korvessa Emulation amplifier as a program of its own: the guitar on the audio device's first "
               "input, the amplifier's two channels on its first two outputs, the editor in a window. Closing "
               "the window ends the program. The last device, mode and parameters are kept for the next start.");
    CLI::App& app = cli.app();
    app.add_flag("--list", o.list, "print every audio device and its numbered modes, then exit");
    app.add_option("--device", o.device, "the audio device by name (default: the last one used, else the first listed)")
        ->type_name("NAME");
    // The range starts at 0, so the default -1 stays distinct from a mode that was given.
    app.add_option("--mode", o.mode, "the device's mode by number, as --list prints it (default: the last one\nused, else 0)")
        ->type_name("N")
        ->check(zk_cli_int_range(0, 1 << 20, "a mode number"));
    zk_add_amp_options(cli, o.amp);
    if (more) more(cli);
    return cli.parse(argc, argv);
}
