// korvessa-render run as a user runs it, on files made for each case: inputs it must refuse or warn
// about, outputs it must not write over, limits of names and disks. Each bad case gives one "error:"
// line, exit status 1, nothing on standard output and no file left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "wav_bytes.h"

namespace fs = std::filesystem;

namespace {

struct run_result {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RenderCli : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("korvessa_render_cli_" + std::to_string(getpid()));

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // Runs the renderer from the scratch directory; shell is put before it (a limit, say).
    run_result run(const std::string& args, const std::string& shell = "") const {
        const std::string command = "cd '" + dir.string() + "' && " + shell + " '" KORVESSA_RENDER_PATH "' " + args +
                                    " >../" + dir.filename().string() + ".out 2>../" + dir.filename().string() + ".err";
        run_result r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        const fs::path base = dir.parent_path() / dir.filename();
        r.out = slurp(base.string() + ".out");
        r.err = slurp(base.string() + ".err");
        fs::remove(base.string() + ".out");
        fs::remove(base.string() + ".err");
        return r;
    }
    // A refusal: one error line starting with text; no output, and the directory as it was.
    void expect_refused(const std::string& args, const std::string& text, const std::string& shell = "") const {
        const size_t before = static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
        const run_result r = run(args, shell);
        EXPECT_EQ(r.status, 1) << args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(r.err.rfind("error: " + text, 0), 0u) << args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})), before) << args;
    }
};

TEST_F(RenderCli, InputsItCannotRenderAreRefused) {
    write("zero.wav", wav_bytes({44100, 1, 0, 0}));
    write("slow.wav", wav_bytes({1, 1, 100, 100}));
    write("fast.wav", wav_bytes({2000000, 1, 1000, 1000}));
    write("junk.wav", std::string(300, 'j'));
    write("norate.wav", wav_bytes({0, 1, 100, 100}));
    fs::create_directory(dir / "folder.wav");
    expect_refused("zero.wav out.wav", "'zero.wav' holds no audio (0 frames): nothing to render");
    expect_refused("slow.wav out.wav", "cannot render 'slow.wav': its sample rate, 1 Hz, is outside 8000 to 768000 Hz");
    expect_refused("fast.wav out.wav", "cannot render 'fast.wav': its sample rate, 2000000 Hz, is outside");
    expect_refused("junk.wav out.wav", "cannot read 'junk.wav': it is in no sound-file format the renderer knows");
    expect_refused("norate.wav out.wav", "cannot read 'norate.wav': its header is not valid (libsndfile: ");
    expect_refused("folder.wav out.wav", "cannot read 'folder.wav': it is a directory");
}

TEST_F(RenderCli, TruncatedInputIsRenderedWithAWarning) {
    write("cut.wav", wav_bytes({44100, 1, 44100, 478}));
    const run_result r = run("cut.wav out.wav");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "warning: 'cut.wav' is shorter than its header says (cut off?): rendered the 478 frames it holds\n");
    EXPECT_NE(r.out.find("cut.wav -> out.wav: 0.01 s at 44100 Hz"), std::string::npos) << r.out;
    // 478 stereo float frames after the header.
    EXPECT_GT(fs::file_size(dir / "out.wav"), 478u * 8);
    EXPECT_LT(fs::file_size(dir / "out.wav"), 478u * 8 + 200);
}

TEST_F(RenderCli, TheInputIsNeverTheOutput) {
    const std::string input = wav_bytes({});
    write("in.wav", input);
    fs::create_symlink("in.wav", dir / "link.wav");
    fs::create_hard_link(dir / "in.wav", dir / "hard.wav");
    for (const char* args : {"in.wav in.wav", "in.wav ./in.wav", "in.wav link.wav", "link.wav in.wav", "in.wav hard.wav"})
        expect_refused(args, "the output '");
    EXPECT_EQ(slurp(dir / "in.wav"), input);
}

TEST_F(RenderCli, LongOutputNamesWork) {
    write("in.wav", wav_bytes({}));
    const std::string name = std::string(251, 'o') + ".wav";  // 255 bytes, the most a name may have
    const run_result r = run("in.wav " + name);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(dir / name));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
    expect_refused("in.wav " + std::string(252, 'o') + ".wav", "cannot write '");
}

TEST_F(RenderCli, FormatsThatCannotHoldTheRateAreRefused) {
    // FLAC refuses the rate when the file is made, Vorbis when the first samples arrive.
    expect_refused("--rate 700000 out.flac", "cannot write 'out.flac' at 700000 Hz in that format (libsndfile says ");
    expect_refused("--rate 384000 out.ogg", "cannot write 'out.ogg' at 384000 Hz in that format (libsndfile says ");
}

TEST_F(RenderCli, AFullDiskIsReportedAndLeavesNothing) {
    write("in.wav", wav_bytes({44100, 1, 44100, 44100}));
    // A file-size limit of 16 KiB stands in for a full disk: the writes fail part way.
    for (const char* out : {"out.wav", "out.flac"})
        expect_refused(std::string("in.wav ") + out, std::string("cannot write '") + out + "': the file grew past",
                       "ulimit -f 16 &&");
}

TEST_F(RenderCli, PresetsMustBeRegularFilesAlsoForInfo) {
    ASSERT_EQ(mkfifo(path("pipe.ruxa").c_str(), 0600), 0);
    // A FIFO without a writer would block an open for ever: the run must end by itself.
    expect_refused("--preset pipe.ruxa out.wav", "preset 'pipe.ruxa' is not a regular file", "timeout 60");
    expect_refused("--info --preset pipe.ruxa", "preset 'pipe.ruxa' is not a regular file", "timeout 60");
    expect_refused("--info --preset missing.ruxa", "cannot open preset 'missing.ruxa': no such file");
    expect_refused("--info --set Volume=0.5", "no parameter named 'Volume'");
}

TEST_F(RenderCli, InfoShowsTheSettingsGiven) {
    const run_result r = run("--info -p 9 --set Pan=0.3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("parameter 40: name \"Pan\", host name \"Pan\", display \"-0.5200\", label \"\", value 0.300000\n"),
              std::string::npos)
        << r.out;
}

}  // namespace
