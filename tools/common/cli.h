// One command-line parser for every Korvessa tool: CLI11 with our help layout and our error line.
//
//   zk_cli cli("korvessa-render", {"[OPTIONS] [INPUT] OUTPUT", "--info [OPTIONS]"}, "What it does.");
//   cli.app().add_option("--block", block, "host block size (default 512)")
//       ->type_name("N")->check(zk_cli_int_range(1, 1 << 20, "a frame count"));
//   if (const int status = cli.parse(argc, argv); status >= 0) return status;
//
// Syntax, the same in every tool: "--opt V" and "--opt=V", "-p V" and "-pV", a repeatable option
// given as often as wanted, "--" ends the options; a single-valued option given twice keeps the last.
// --help (-h) prints, on standard output:
//
//   usage: NAME USAGE-LINE-1
//          NAME USAGE-LINE-2
//
//   DESCRIPTION
//
//     -p, --program N|NAME  the option's description; a description's further lines (written with
//                           "\n") are indented to the same column
//     -h, --help            this text
//   FOOTER
//
// A bad command line gives one line on standard error and exit status 1:
//   "error: unknown option '--x' (see --help)", "error: --block: a value is needed (see --help)",
//   "error: --block: <what the option's check says> (see --help)".
// Checks (CLI::Validator) answer the problem without the option's name, which the error line puts
// first: "a frame count from 1 to 1048576 is needed, not '0'".
//
// Portable: standard C++ and the CLI11 headers only (Linux tools and the Windows programs alike).
// Every function runs on the thread that parses, normally the program's main thread.
#pragma once
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

class zk_cli {
public:
    // usage: the lines after "usage: NAME " (at least one); description: a paragraph under them;
    // footer: text printed after the options (may be empty).
    zk_cli(std::string name, std::vector<std::string> usage, std::string description, std::string footer = "");
    zk_cli(const zk_cli&) = delete;  // the help formatter refers to this object
    zk_cli& operator=(const zk_cli&) = delete;

    // Add options here: option_defaults() keep the last of a single value given twice; extra
    // arguments are caught by parse().
    CLI::App& app() { return app_; }

    // Parses argv (argv[0] is the program's own name). Answers -1 to go on; otherwise the exit status,
    // with text holding what to show: 0 and the help text after --help, 1 and the "error: ..." line
    // (with its newline) after a bad command line.
    int parse(int argc, const char* const* argv, std::string& text);
    // The same for arguments without the program's name (a Windows command line split by the caller).
    int parse(std::vector<std::string> args, std::string& text);
    // The same, printing the text itself: the help on standard output, the error line on standard error.
    int parse(int argc, const char* const* argv);

    // The help text (as --help prints it).
    std::string help() const;

private:
    int finish(std::string& text);

    CLI::App app_;
    std::vector<std::string> usage_;
};

// The error line of every tool: "error: " + message on standard error; answers exit status 1.
int zk_cli_fail(const std::string& message);

// A check from a function that answers "" for a good value, or what is wrong with it.
CLI::Validator zk_cli_check(std::function<std::string(const std::string&)> problem, const std::string& name = "");
// A decimal integer from lo to hi; the message names it by what (e.g. "a frame count").
CLI::Validator zk_cli_int_range(long lo, long hi, const std::string& what);
// A decimal number from lo to hi.
CLI::Validator zk_cli_real_range(double lo, double hi, const std::string& what);
