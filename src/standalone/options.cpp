#include "standalone/options.h"

#include <CLI/CLI.hpp>

namespace {
void describe(CLI::App& cli, zk_standalone_options& o) {
    cli.add_flag("--list", o.list, "print every audio device and its numbered modes, then exit");
    cli.add_option("--device", o.device, "the audio device by name (default: the last one used, else the first listed)");
    cli.add_option("--mode", o.mode, "the device's mode by number, as --list prints it (default: the last one used, else 0)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("-p,--program", o.program, "factory program by number (0-14) or display name");
    cli.add_option("--preset", o.preset, "load a preset file (.ruxa) after the program");
    cli.add_option("--set", [&o](const CLI::results_t& values) {
        for (const std::string& s : values) {
            const size_t eq = s.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == s.size()) return false;
            o.sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        }
        return true;
    }, "set a parameter (index or full name) to the normalized value 0..1; repeatable, applied after program and preset")
        ->type_name("PARAM=VALUE")
        ->allow_extra_args(false)
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}
}  // namespace

bool zk_parse_standalone_options(int argc, char** argv, zk_standalone_options& o, std::string& error) {
    CLI::App cli;
    cli.set_help_flag();
    cli.add_flag("-h,--help", o.help);
    describe(cli, o);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        error = e.what();
        if (error.find("--set") != std::string::npos) error = "--set takes PARAM=VALUE (" + error + ")";
        return false;
    }
    return true;
}

std::string zk_standalone_usage(const std::string& program) {
    zk_standalone_options unused;
    CLI::App cli("The Korvessa Emulation amplifier as a program of its own: the guitar on the audio device's first "
                 "input, the amplifier's two channels on its first two outputs, the editor in a window. Closing "
                 "the window ends the program. The last device, mode and parameters are kept for the next start.",
                 program);
    cli.set_help_flag("-h,--help", "this text");
    describe(cli, unused);
    return cli.help();
}
