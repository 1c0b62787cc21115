// The Linux file dialog: the rules every answer goes through (with a scripted asker), and the desktop
// dialog programs as the dialog starts them: stand-ins of our own named zenity, kdialog and yad on a
// PATH of the test's, which record the argument list they were given and print an answer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ZK/gui/dlg_file.h"
#include "platform/headless/scripted_file_asker.h"
#include "platform/x11/child_process.h"
#include "platform/x11/desktop_dialog.h"
#include "support/message_reports.h"

namespace fs = std::filesystem;

namespace {

// Checks the file dialog at two levels. The first test feeds ZK_Dlg_File scripted answers and
// looks at which ones it accepts and what it asks next. The later tests put shell scripts on a
// private PATH: the dialog or message box code starts one, the script writes its arguments to a
// file, and recorded() reads that file back. The last two tests wait for a dialog on a second
// thread while the test thread closes the owner. Environment variables and the desktop switch are
// process-wide, so the fixture sets and restores them around each test.
const char filter[] = "Preset file (*.ruxa)\0*.ruxa\0";

TEST(FileDialog, AnswersTheChosenPathOrNone) {
    ZK_Dlg_File dlg(nullptr, filter);
    zk_scripted_file_asker asker;
    dlg.setAsker(&asker);
    EXPECT_EQ(dlg.filter, filter);
    EXPECT_EQ(dlg.open(), nullptr) << "nothing chosen: cancelled";
    EXPECT_EQ(asker.last.title, "File preset");
    ASSERT_EQ(asker.last.filters.size(), 1u);
    EXPECT_EQ(asker.last.filters[0].first, "Preset file (*.ruxa)");
    EXPECT_EQ(asker.last.filters[0].second, "*.ruxa");
    EXPECT_FALSE(asker.last.save);
    asker.answer("/nonexistent/dir/x.ruxa");
    EXPECT_EQ(dlg.open(), nullptr) << "a file that does not exist is refused";
    const std::string name = testing::TempDir() + "korvessa_dialog_preset";
    asker.answer(name.c_str());
    // Saving accepts a path where no file exists yet, whereas open() refused one above.
    ASSERT_NE(dlg.save(), nullptr);
    EXPECT_TRUE(asker.last.save);
    EXPECT_EQ(std::string(dlg.save()), name + ".bin") << "the default extension is bin";
    // This start value belongs to the second save(); it is the path the first one returned,
    // extension included.
    EXPECT_EQ(asker.last.start, name + ".bin") << "the next dialog starts with the last chosen path";
    // open() needs an existing file, so an empty one is made under the name that save() produced.
    std::FILE* f = std::fopen((name + ".bin").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    asker.answer((name + ".bin").c_str());
    ASSERT_NE(dlg.open(), nullptr);
    EXPECT_EQ(std::string(dlg.open()), name + ".bin");
    asker.answer(testing::TempDir().c_str());
    EXPECT_EQ(dlg.open(), nullptr) << "a directory is no preset file";
    asker.answer(std::string(5000, 'a').c_str());
    EXPECT_EQ(dlg.save(), nullptr) << "a path longer than the buffer fails";
    // Refused answers count too, since the asker runs before the path is judged: open() was called
    // five times and save() three times above.
    EXPECT_EQ(asker.opens, 5);
    EXPECT_EQ(asker.saves, 3);
    std::remove((name + ".bin").c_str());
}

// A PATH of our own holding stand-ins for the dialog programs.
class DesktopDialog : public ::testing::Test {
protected:
    fs::path dir, args;
    std::string savedPath, savedDisplay;
    bool hadDisplay = false;

    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              (std::string("korvessa_dialogs_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an aborted run must go, because tests take the mere existence of the args
        // file as proof that a program started.
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        args = dir / "args";
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        const char* d = std::getenv("DISPLAY");
        // Remembered apart from the value, so that TearDown can tell an unset DISPLAY from an
        // empty one.
        hadDisplay = d != nullptr;
        savedDisplay = d ? d : "";
        // Only these two entries remain, so dialog programs installed on the machine are not
        // found. The scripts therefore call tools such as /bin/sleep by absolute path. The
        // relative entry comes first to show that the search passes over it.
        setenv("PATH", ("relative/bin:" + (dir / "bin").string()).c_str(), 1);
        setenv("DISPLAY", ":97", 1);  // a desktop is named; the stand-ins need none
        // The started script inherits this variable and learns from it where to write its
        // arguments.
        setenv("KORVESSA_TEST_ARGS", args.c_str(), 1);
        zk_desktop_dialogs(true);
    }
    void TearDown() override {
        zk_desktop_dialogs(false);
        setenv("PATH", savedPath.c_str(), 1);
        if (hadDisplay) setenv("DISPLAY", savedDisplay.c_str(), 1);
        else unsetenv("DISPLAY");
        unsetenv("KORVESSA_TEST_ARGS");
        fs::remove_all(dir);
    }

    // A program that records its arguments (NUL-separated) and prints answer with that exit status.
    void program(const fs::path& where, const std::string& name, const std::string& answer, int status = 0,
                 const std::string& before = "") {
        fs::create_directories(where);
        const fs::path p = where / name;
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is started. The answer sits inside single quotes in
        // the script and must not contain one. The text in before runs after the arguments are
        // recorded, so a script that sleeps there has already left its record.
        std::ofstream(p) << "#!/bin/sh\n"
                         << "for a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\"; done > \"$KORVESSA_TEST_ARGS\"\n"
                         << before << "printf '%s' '" << answer << "'\nexit " << status << "\n";
        fs::permissions(p, fs::perms::owner_all);
    }
    // Returns the arguments of the latest run, as each run overwrites the file; with no run the
    // list is empty. Splitting at NUL keeps spaces, newlines and empty arguments intact.
    std::vector<std::string> recorded() const {
        std::ifstream in(args, std::ios::binary);
        std::vector<std::string> out;
        std::string a;
        while (std::getline(in, a, '\0')) out.push_back(a);
        // The script's $0 carries the directory it was found in; only the file name is kept, so
        // that expected lists can start with plain "zenity".
        if (!out.empty()) out[0] = fs::path(out[0]).filename().string();
        return out;
    }
};

TEST_F(DesktopDialog, EachProgramIsAskedInItsOwnWordsAndItsAnswerReadBack) {
    // The space in the name shows that a path stays one argument and comes back whole.
    const std::string chosen = (dir / "my preset.ruxa").string();
    std::ofstream(chosen) << "x";
    struct Case {
        const char* program;
        std::string printed;
        std::vector<std::string> open, save;
    };
    // Expected only when saving: open() runs first on a fresh dialog with no previous path, and
    // its result becomes the start of the save() that follows.
    const std::string start = "--filename=" + chosen;
    // The printed text differs by program: a newline ends each answer, and yad also puts a "|"
    // before it. Both must be gone from the path returned. Without a start path kdialog is given
    // "." in its place, while the other two get no --filename at all.
    const Case cases[] = {
        {"zenity", chosen + "\n",
         {"zenity", "--file-selection", "--title=File preset", "--file-filter=Preset file (*.ruxa) | *.ruxa"},
         {"zenity", "--file-selection", "--title=File preset", "--save", "--confirm-overwrite", start,
          "--file-filter=Preset file (*.ruxa) | *.ruxa"}},
        {"kdialog", chosen + "\n",
         {"kdialog", "--title", "File preset", "--getopenfilename", ".", "*.ruxa|Preset file (*.ruxa)"},
         {"kdialog", "--title", "File preset", "--getsavefilename", chosen, "*.ruxa|Preset file (*.ruxa)"}},
        {"yad", chosen + "|\n",
         {"yad", "--file", "--title=File preset", "--file-filter=Preset file (*.ruxa) | *.ruxa"},
         {"yad", "--file", "--title=File preset", "--save", "--confirm-overwrite", start,
          "--file-filter=Preset file (*.ruxa) | *.ruxa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // Removes the previous round's script, so that the search can find only the program of
        // this case.
        fs::remove_all(dir / "bin");
        program(dir / "bin", c.program, c.printed);
        ZK_Dlg_File dlg(nullptr, filter);
        const char* opened = dlg.open();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(std::string(opened), chosen);
        EXPECT_EQ(recorded(), c.open);
        const char* saved = dlg.save();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(std::string(saved), chosen);
        EXPECT_EQ(recorded(), c.save);
    }
}

TEST_F(DesktopDialog, TheFirstProgramFoundIsUsedAndACancelAnswersNone) {
    program(dir / "bin", "yad", "/tmp/from-yad");
    program(dir / "bin", "zenity", "", 1);  // the person cancelled
    // The same name in a relative PATH entry is never started.
    program(fs::current_path() / "relative" / "bin", "kdialog", "/tmp/from-relative");
    ZK_Dlg_File dlg(nullptr, filter);
    EXPECT_EQ(dlg.open(), nullptr);
    // A cancel ends the question: had yad been tried next, its run would have overwritten this
    // record.
    EXPECT_EQ(recorded().at(0), "zenity");
    const std::optional<zk_dialog_tool> tool = zk_find_dialog_tool();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->path, (dir / "bin" / "zenity").string());
    // This directory lies under the working directory, outside the one TearDown removes.
    fs::remove_all(fs::current_path() / "relative");
}

TEST_F(DesktopDialog, WithoutAProgramAMessageNamesThoseThatWouldDo) {
    MessageReports reports;
    ZK_Dlg_File dlg(nullptr, filter);
    EXPECT_EQ(dlg.save(), nullptr);
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_EQ(reports.seen[0].caption, "Error");
    EXPECT_EQ(reports.seen[0].text,
              "No file dialog program was found. Install zenity, kdialog or yad to load and save preset files.");
}

TEST_F(DesktopDialog, MessageBoxesPassTheirTextAsOneArgumentAndGoToStandardError) {
    program(dir / "bin", "zenity", "");
    const char* text = "can't open \"a b\"; $(touch pwned) `x` & <b>";
    testing::internal::CaptureStderr();
    zk_platform_message_box("Error", text, zk_icon::error);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, std::string("[Error] ") + text + "\n");
    // The quotes, $( ), backquotes and & arrive unchanged within a single element, which shows
    // that no shell has interpreted the text.
    const std::vector<std::string> expected = {"zenity", "--error", "--title=Error", std::string("--text=") + text,
                                               "--no-markup"};
    EXPECT_EQ(recorded(), expected);
    EXPECT_FALSE(fs::exists("pwned"));
    // The other two programs, by their own arguments.
    const zk_dialog_tool kdialog{zk_dialog_program::kdialog, ""}, yad{zk_dialog_program::yad, ""};
    // The tool's path is empty here, yet the list starts with "kdialog": the first element follows
    // from the kind of program.
    EXPECT_EQ(zk_message_box_arguments(kdialog, "Error", "a <b>", zk_icon::warning),
              (std::vector<std::string>{"kdialog", "--title", "Error", "--sorry", "a <b>"}));
    // For yad the markup characters are escaped, so "a & <b>" becomes "a &amp; &lt;b&gt;"; zenity
    // gets the raw text with --no-markup instead.
    EXPECT_EQ(zk_message_box_arguments(yad, "ERROR", "a & <b>", zk_icon::none),
              (std::vector<std::string>{"yad", "--title=ERROR", "--text=a &amp; &lt;b&gt;", "--image=dialog-information",
                                        "--button=OK:0"}));
}

TEST_F(DesktopDialog, ToolsAndHostsWithoutADesktopNeverStartAProgram) {
    program(dir / "bin", "zenity", "/tmp/chosen");
    testing::internal::CaptureStderr();
    zk_desktop_dialogs(false);
    zk_platform_message_box("Error", "off", zk_icon::error);
    ZK_Dlg_File dlg(nullptr, filter);
    EXPECT_EQ(dlg.save(), nullptr) << "a tool's file dialog answers none";
    zk_desktop_dialogs(true);
    unsetenv("DISPLAY");
    zk_platform_message_box("Error", "no desktop", zk_icon::error);
    // The exact comparison also shows that the save() between the two messages reported nothing,
    // unlike a save() that searches and finds no program.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Error] off\n[Error] no desktop\n");
    EXPECT_FALSE(fs::exists(args)) << "no dialog program was started";
}

// A window's thread as it waits for a dialog: served every period, as a modal loop keeps painting.
struct CountingWaiter : zk_child_waiter {
    // Atomic because the waiting thread increments it while the test thread polls it.
    std::atomic<int> served{0};
    int waitFd() override { return -1; }
    void service() override { ++served; }
};

TEST_F(DesktopDialog, ClosingTheOwnerEndsItsRunningDialogAndRefusesNewOnes) {
    program(dir / "bin", "zenity", "/tmp/late", 0, "/bin/sleep 30\n");
    CountingWaiter owner;
    const auto begin = std::chrono::steady_clock::now();
    // Starts with a value, so that an empty result at the end can only come from zk_ask_file.
    std::optional<std::string> answer = std::string("not asked");
    // The owner is set inside the thread that asks. The answer is read only after join(), so it
    // needs no lock.
    std::thread editor([&] {
        zk_child_owner(&owner);
        const std::optional<zk_dialog_tool> tool = zk_find_dialog_tool();
        if (tool) answer = zk_ask_file(*tool, zk_file_question{});
    });
    // Once the stand-in runs (it has recorded its arguments) and the waiting thread has been served a
    // few times, the window closes.
    while ((!fs::exists(args) || owner.served < 3) && std::chrono::steady_clock::now() - begin < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(owner.served, 3) << "the window's thread keeps serving its window while it waits";
    zk_child_owner_close(&owner);
    editor.join();
    EXPECT_FALSE(answer) << "a dialog ended by its owner answers none";
    // The script sleeps for 30 seconds, so finishing within 10 means it was ended early and not
    // waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    // While closing, no new program starts for that owner.
    std::thread again([&] {
        zk_child_owner(&owner);
        answer = zk_ask_file(*zk_find_dialog_tool(), zk_file_question{});
    });
    again.join();
    EXPECT_FALSE(answer);
    zk_child_owner_reopen(&owner);
}

TEST_F(DesktopDialog, ADialogThatWillNotEndIsAbandonedOnCloseAndItsAnswerIgnored) {
    // It answers at once, then ignores the request to end, and leaves a program of another session
    // holding its output open; it records both process ids.
    const fs::path pids = dir / "pids";
    // Ignored signals stay ignored in the programs the shell starts, so its sleep withstands TERM
    // and HUP too. The ids are written to a temporary name and then moved, so that once the pids
    // file exists it holds both numbers.
    std::ofstream(dir / "bin" / "zenity") << "#!/bin/sh\ntrap '' TERM HUP\nprintf '/tmp/late\\n'\n"
                                          << "/usr/bin/setsid /bin/sleep 30 &\necho $$ $! > '" << pids.string() << ".tmp'\n"
                                          << "/bin/mv '" << pids.string() << ".tmp' '" << pids.string() << "'\n"
                                          << "/bin/sleep 30\n";
    fs::permissions(dir / "bin" / "zenity", fs::perms::owner_all);
    CountingWaiter owner;
    std::atomic<bool> returned{false};
    std::optional<std::string> answer = std::string("not asked");
    std::thread editor([&] {
        zk_child_owner(&owner);
        const std::optional<zk_dialog_tool> tool = zk_find_dialog_tool();
        if (tool) answer = zk_ask_file(*tool, zk_file_question{});
        returned = true;
    });
    const auto begin = std::chrono::steady_clock::now();
    while ((!fs::exists(pids) || owner.served < 3) && std::chrono::steady_clock::now() - begin < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(pids));
    zk_child_owner_close(&owner);
    // Polls for up to 1000 times 10 ms, about 10 seconds, because a plain join() could block for
    // as long as the script sleeps.
    for (int tries = 0; tries < 1000 && !returned; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(returned) << "the closing window still waits for its dialog";
    // Whatever happened, nothing of the stand-in outlives the test.
    int shell = 0, orphan = 0;
    std::ifstream(pids) >> shell >> orphan;
    // setsid put this process in a session of its own, so killing the shell's group would miss it.
    // The ids stay 0 if reading failed, and kill() with 0 would signal the test's own process
    // group, hence the checks.
    if (orphan > 0) kill(orphan, SIGKILL);
    // The negative id addresses the whole process group, which takes in the shell's own sleep as
    // well.
    if (shell > 0) kill(-shell, SIGKILL);
    editor.join();
    EXPECT_FALSE(answer) << "what an abandoned dialog printed is no answer";
    zk_child_owner_reopen(&owner);
}

}  // namespace
