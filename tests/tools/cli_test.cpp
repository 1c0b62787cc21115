// The tools' shared command-line parser: one syntax, one help layout and one error line for every
// program. Runs under wine as well, where the live Windows programs use it.
#include "cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one parse leaves behind, gathered so that a test can compare it field by field. The tests
// expect a status of -1 when the program should go on, 0 after help and 1 after a bad command
// line; text then holds what would be printed, and is empty for -1.
struct parsed {
    int status;
    std::string text;
    int block = 512;
    std::vector<std::string> sets, files;
    bool info = false;
};

// Builds a new parser for each call, so nothing carries over between command lines. The options
// write straight into p, which must therefore outlive the parse.
parsed run(std::vector<std::string> args) {
    zk_cli cli("tool", {"[OPTIONS] OUTPUT", "--info"}, "Does a thing.", "Prints one line.");
    parsed p{};
    p.block = 512;
    CLI::App& app = cli.app();
    app.add_option("-b,--block", p.block, "host block size\nsecond line")->type_name("N")
        ->check(zk_cli_int_range(1, 4096, "a frame count"));
    // Each --set takes exactly one value, so in "--set a=1 out.wav" the last word stays a file;
    // TakeAll gathers the values of repeated --set options in order.
    app.add_option("--set", p.sets, "a setting")->type_name("P=V")->expected(1)->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--info", p.info, "print and exit");
    // The empty group keeps the positional files out of the help text, which HelpHasOneLayout
    // compares whole.
    app.add_option("files", p.files)->group("");
    p.status = cli.parse(args, p.text);
    return p;
}

TEST(Cli, SyntaxIsTheSameForEveryForm) {
    // Long, joined and short forms must give equal results. In the last row --block 64 comes after
    // -b 8 and wins, and "--" ends the options. "--set=a=1" splits at its first equals sign only.
    const std::vector<std::vector<std::string>> forms = {
        {"--block", "64", "--set", "a=1", "--set", "b=2", "out.wav"},
        {"--block=64", "--set=a=1", "--set=b=2", "out.wav"},
        {"-b64", "--set", "a=1", "out.wav", "--set=b=2"},
        {"-b", "8", "--block", "64", "--set", "a=1", "--set", "b=2", "--", "out.wav"},
    };
    for (const auto& args : forms) {
        const parsed p = run(args);
        EXPECT_EQ(p.status, -1) << args[0];
        EXPECT_EQ(p.text, "");
        EXPECT_EQ(p.block, 64);
        EXPECT_EQ(p.sets, (std::vector<std::string>{"a=1", "b=2"}));
        EXPECT_EQ(p.files, std::vector<std::string>{"out.wav"});
    }
    // After "--" even a word with a leading dash is a file.
    EXPECT_EQ(run({"--", "-x"}).files, std::vector<std::string>{"-x"});
}

TEST(Cli, BadCommandLinesGiveOneErrorLine) {
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--volume", "3"}, "error: unknown option '--volume' (see --help)\n"},
        {{"-q"}, "error: unknown option '-q' (see --help)\n"},
        {{"--block"}, "error: --block: a value is needed (see --help)\n"},
        {{"--block", "0"}, "error: --block: a frame count from 1 to 4096 is needed, not '0' (see --help)\n"},
        {{"--block=12x"}, "error: --block: a frame count from 1 to 4096 is needed, not '12x' (see --help)\n"},
        {{"--set"}, "error: --set: a value is needed (see --help)\n"},
    };
    for (const auto& c : cases) {
        const parsed p = run(c.args);
        EXPECT_EQ(p.status, 1) << c.args[0];
        EXPECT_EQ(p.text, c.line);
    }
}

TEST(Cli, HelpHasOneLayout) {
    for (const char* flag : {"-h", "--help"}) {
        const parsed p = run({"--block", "64", flag});
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.text,
                  "usage: tool [OPTIONS] OUTPUT\n"
                  "       tool --info\n"
                  "\n"
                  "Does a thing.\n"
                  "\n"
                  "  -b, --block N         host block size\n"
                  "                        second line\n"
                  "  --set P=V             a setting\n"
                  "  --info                print and exit\n"
                  "  -h, --help            this text\n"
                  "Prints one line.\n");
    }
}

TEST(Cli, RealRangeRefusesWhatIsNoNumberInIt) {
    const CLI::Validator check = zk_cli_real_range(0.0, 600.0, "a number of seconds");
    for (std::string good : {"0", "2.5", "600"}) EXPECT_EQ(check(good), "") << good;
    // Both ends of the range are allowed. Refused are empty text, nan, inf, a value too large for
    // a double (1e999) and a number with trailing letters (3s).
    for (std::string bad : {"", "-1", "600.5", "nan", "inf", "1e999", "3s"})
        EXPECT_EQ(check(bad), "a number of seconds from 0 to 600 is needed, not '" + bad + "'") << bad;
}

}  // namespace
