/*
 * Wraps a CLI11 parser so that help and errors come out in this program's own wording. The parse
 * overloads funnel into the one taking a vector, which turns CLI11's exceptions into a status and
 * a text: -1 to go on, 0 after help, 1 after an error. Only the overload without a text argument
 * prints. The validators at the end answer an empty string for a good value and a message for a
 * bad one.
 */
#include "cli.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Where option descriptions start: two spaces, the names and their value, at least two spaces.
constexpr size_t kDescriptionColumn = 24;

// "-p, --program N|NAME" as the help lists it.
std::string option_names(const CLI::Option* opt) {
    // Asks for all names, joined as "-p,--program"; the loop adds a space after each comma.
    std::string names = opt->get_name(false, true);
    std::string spaced;
    for (char c : names) {
        spaced += c;
        if (c == ',') spaced += ' ';
    }
    const std::string value = opt->get_type_name();
    // Flags take no value, so no type name is shown for them.
    return opt->get_expected_max() > 0 && !value.empty() ? spaced + " " + value : spaced;
}

std::string option_line(const CLI::Option* opt) {
    std::string line = "  " + option_names(opt);
    // "  -p, --program N|NAME" is 22 characters, and 22 + 2 just fits the column of 24, so two
    // spaces follow. One character more would move the description to the next line.
    line += line.size() + 2 <= kDescriptionColumn ? std::string(kDescriptionColumn - line.size(), ' ')
                                                  : "\n" + std::string(kDescriptionColumn, ' ');
    for (char c : opt->get_description()) {
        line += c;
        if (c == '\n') line += std::string(kDescriptionColumn, ' ');
    }
    return line + "\n";
}

// "--block: 1 required N missing" is CLI11's text for an option at the end without its value.
bool is_missing_value(const std::string& what, std::string& name) {
    const size_t colon = what.find(": ");
    // The length test comes before the subtraction, since size() - 8 would wrap around for a
    // shorter text.
    if (colon == std::string::npos || what.find(" required ") == std::string::npos ||
        what.size() < 8 || what.compare(what.size() - 8, 8, " missing") != 0)
        return false;
    name = what.substr(0, colon);
    return true;
}

}  // namespace

zk_cli::zk_cli(std::string name, std::vector<std::string> usage, std::string description, std::string footer)
    : app_(std::move(description), std::move(name)), usage_(std::move(usage)) {
    app_.footer(std::move(footer));
    // Defaults are copied into options added afterwards, so this has to precede them. A repeated
    // option then keeps its last value instead of being an error.
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Unknown options are collected and reported by us, in our words.
    app_.allow_extras();
    app_.set_help_flag("-h,--help", "this text");
    // The formatter captures this, so it stays bound to this object's address.
    app_.formatter_fn([this](const CLI::App*, std::string, CLI::AppFormatMode) { return help(); });
}

std::string zk_cli::help() const {
    std::string text;
    for (size_t i = 0; i < usage_.size(); ++i)
        text += std::string(i ? "       " : "usage: ") + app_.get_name() + " " + usage_[i] + "\n";
    if (!app_.get_description().empty()) text += "\n" + app_.get_description() + "\n";
    text += "\n";
    // Options in the order they were added, the help flag last.
    const CLI::Option* helpFlag = app_.get_help_ptr();
    // The constructor adds the help flag first, so it is skipped here and listed below. Options
    // with an empty group are hidden ones.
    for (const CLI::Option* opt : app_.get_options())
        if (opt != helpFlag && opt->nonpositional() && !opt->get_group().empty()) text += option_line(opt);
    if (helpFlag) text += option_line(helpFlag);
    const std::string footer = app_.get_footer();
    if (!footer.empty()) text += footer + (footer.back() == '\n' ? "" : "\n");
    return text;
}

int zk_cli::parse(int argc, const char* const* argv, std::string& text) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(std::move(args), text);
}

int zk_cli::parse(std::vector<std::string> args, std::string& text) {
    std::reverse(args.begin(), args.end());  // CLI11 takes them from the back
    try {
        app_.parse(args);
    } catch (const CLI::CallForHelp&) {
        text = help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string name, what = e.what();
        if (is_missing_value(what, name)) what = name + ": a value is needed";
        text = "error: " + what + " (see --help)\n";
        return 1;
    }
    return finish(text);
}

// Reports only the first leftover argument. "-x" is an unknown option, while a lone "-" fails the
// length test and counts as an unexpected argument.
int zk_cli::finish(std::string& text) {
    for (const std::string& extra : app_.remaining()) {
        if (extra == "--") continue;  // the end of the options, which CLI11 hands back
        text = "error: " + (extra.size() > 1 && extra[0] == '-' ? "unknown option '" + extra + "'"
                                                                 : "unexpected argument '" + extra + "'") +
               " (see --help)\n";
        return 1;
    }
    text.clear();
    return -1;
}

int zk_cli::parse(int argc, const char* const* argv) {
    std::string text;
    const int status = parse(argc, argv, text);
    // A negative status means that the caller goes on, with nothing to print.
    if (status < 0) return status;
    std::FILE* to = status == 0 ? stdout : stderr;
    // A help text that cannot be printed (standard output on a full disk) is a failure too.
    if ((std::fputs(text.c_str(), to) < 0 || std::fflush(to) != 0) && status == 0)
        return zk_cli_fail("cannot print to standard output");
    return status;
}

int zk_cli_fail(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    return 1;
}

CLI::Validator zk_cli_check(std::function<std::string(const std::string&)> problem, const std::string& name) {
    // CLI11 lets a validator rewrite the value; problem gets it as const, so these checks leave it
    // as typed.
    return CLI::Validator([problem = std::move(problem)](std::string& value) { return problem(value); }, "", name);
}

CLI::Validator zk_cli_int_range(long lo, long hi, const std::string& what) {
    return zk_cli_check([=](const std::string& text) -> std::string {
        // strtol sets errno on overflow but never clears it. The end pointer refuses "12x", and
        // the empty text needs its own test because there end also points at the terminator.
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        if (!text.empty() && !*end && !errno && v >= lo && v <= hi) return "";
        return what + " from " + std::to_string(lo) + " to " + std::to_string(hi) + " is needed, not '" + text + "'";
    });
}

CLI::Validator zk_cli_real_range(double lo, double hi, const std::string& what) {
    return zk_cli_check([=](const std::string& text) -> std::string {
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // "nan" fails both comparisons and is refused, as is "1e999", which sets errno.
        if (!text.empty() && !*end && !errno && v >= lo && v <= hi) return "";
        // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream range;
        range << what << " from " << lo << " to " << hi << " is needed, not '" << text << "'";
        return range.str();
    });
}
