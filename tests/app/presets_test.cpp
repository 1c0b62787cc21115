// Factory programs and preset files: stepping at both ends, saving after a program load and loading
// back, and every failure with its message and the state it leaves.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "ZK/core/interpreter.h"
#include "ZK/core/resource.h"
#include "app/preset_file.h"
#include "app_fixture.h"
#ifdef KORVESSA_SCRIPTED_DIALOG
#include "platform/headless/scripted_file_asker.h"
#endif

namespace {

namespace fs = std::filesystem;

// Exercises factory programs and preset files through the application's records. PresetTest adds a
// directory of its own and helpers that build a 212-byte image from the current records, alter
// single values and write it out. Tests compare snapshots from values() taken before and after a
// call. Several set fadeCounter to 2 first: a load that takes effect resets it to 0, so a
// remaining 2 shows that nothing was loaded. Failures must be returned and also appear among the
// messages. FailingFile replaces the disk where a failure inside a read or write has to be forced.
class PresetTest : public AppTest {
protected:
    fs::path dir;
    void SetUp() override {
        AppTest::SetUp();
        // One directory per test: ctest runs the tests in parallel processes.
        dir = fs::temp_directory_path() /
              (std::string("korvessa_presets_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        AppTest::TearDown();
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    // A preset image: the file header and the current values.
    std::vector<unsigned char> image() const {
        // 32 header bytes and 45 values of 4 bytes: 32 + 45 * 4 = 212.
        std::vector<unsigned char> bytes(212, 0);
        std::memcpy(bytes.data(), zk_preset_header, 32);
        for (int n = 0; n < zk_host_param_count; ++n) {
            uint32_t v = app->records[n]->bits();
            // Low byte first, whatever the machine's own order. Parameter 30 with the value 7
            // gives the bytes 7, 0, 0, 0 from offset 32 + 4 * 30 = 152.
            for (int k = 0; k < 4; ++k) bytes[32 + 4 * n + k] = static_cast<unsigned char>(v >> (8 * k));
        }
        return bytes;
    }
    std::string write(const char* name, const std::vector<unsigned char>& bytes) const {
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before its path is handed out.
        std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }
    // n has to be a parameter index from 0 to 44; the last one ends exactly at byte 212.
    static void put(std::vector<unsigned char>& bytes, int n, uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes[32 + 4 * n + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    static uint32_t bits(float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return b;
    }
};

TEST_F(PresetTest, FactoryProgramsHoldTheirTableValues) {
    struct { int program; int index; float real; int32_t integer; } cases[] = {
        {0, kLfHfBalance, 9.8f, 0}, {1, kSplitFrequency, 1487.0f, 0}, {5, kSustain, -54.45f, 0},
        {7, kRoomBandwidth, 0.42000002f, 0}, {14, kSinging, 108.0f, 0}, {13, kSpeakerType, 0, 7},
        {6, kAsymmetry, 0, 1}, {10, kAttack, 50.02f, 0}};
    for (const auto& c : cases) {
        app->currentProgram = c.program;
        app->loadProgram();
        EXPECT_EQ(rec(kPresetName).i(), c.program);
        EXPECT_EQ(rec(kPresetChanged).i(), 0);
        if (rec(c.index).kind == ZK_KIND_REAL) EXPECT_EQ(rec(c.index).r(), c.real) << c.program << "/" << c.index;
        else EXPECT_EQ(rec(c.index).i(), c.integer) << c.program << "/" << c.index;
    }
    EXPECT_EQ(app->fadeCounter.load(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PresetTest, LastAndNextStopAtTheEnds) {
    app->fadeCounter = 2;
    app->records[kLastButton]->notify(app.get());  // "last" on program 0
    EXPECT_EQ(app->currentProgram, 0);
    EXPECT_EQ(app->fadeCounter.load(), 2) << "nothing may be loaded";
    app->records[kNextButton]->notify(app.get());
    EXPECT_EQ(app->currentProgram, 1);
    EXPECT_EQ(rec(kPresetName).i(), 1);
    EXPECT_EQ(app->fadeCounter.load(), 0);

    app->currentProgram = 14;
    app->loadProgram();
    app->fadeCounter = 2;
    app->records[kNextButton]->notify(app.get());  // "next" on program 14
    EXPECT_EQ(app->currentProgram, 14);
    EXPECT_EQ(app->fadeCounter.load(), 2);
    app->records[kLastButton]->notify(app.get());
    EXPECT_EQ(app->currentProgram, 13);
    EXPECT_EQ(rec(kSplitFrequency).r(), 1006.0f);
}

TEST_F(PresetTest, SavedAfterAProgramLoadLoadsBackAsOriginal) {
    app->currentProgram = 5;
    app->loadProgram();
    // The snapshot includes the program's number and a change mark of 0, so the comparison after
    // loading covers both.
    auto program = values();
    ASSERT_EQ(app->savePresetPath(path("five.ruxa").c_str()), nullptr);
    EXPECT_EQ(fs::file_size(path("five.ruxa")), 212u);

    app->setParameter(kSplitFrequency, 0.9f);
    app->setParameter(kSpeakerType, 1.0f);
    // Program 2 overwrites the two settings above and clears the mark, so the values of program 5
    // can only come back from the file.
    app->currentProgram = 2;
    app->loadProgram();
    ASSERT_EQ(rec(kPresetChanged).i(), 0);
    app->fadeCounter = 2;

    ASSERT_EQ(app->loadPresetPath(path("five.ruxa").c_str()), nullptr);
    EXPECT_EQ(values(), program);
    EXPECT_EQ(rec(kPresetChanged).i(), 0);
    // The number follows the preset name stored in the file, not the program chosen last.
    EXPECT_EQ(app->currentProgram, 5);
    EXPECT_EQ(app->fadeCounter.load(), 0);
    EXPECT_TRUE(messages.empty());

    // One saved after a change loads as changed.
    app->setParameter(kLfHfBalance, 0.75f);
    ASSERT_EQ(app->savePresetPath(path("changed.ruxa").c_str()), nullptr);
    // Loading the program sets the mark to 0 first, so the 1 below has to come from loading the
    // file.
    app->loadProgram();
    ASSERT_EQ(app->loadPresetPath(path("changed.ruxa").c_str()), nullptr);
    EXPECT_EQ(rec(kPresetChanged).i(), 1);
}

TEST_F(PresetTest, RefusedFilesReportAndChangeNothing) {
    auto good = image();
    auto badZero = good;
    // Byte 31 is the last of the header, so the header check must reach all the way to its end.
    badZero[31] = '!';
    auto shortFile = good;
    // 211 bytes here and 213 below: the size has to match exactly in both directions.
    shortFile.pop_back();
    auto longFile = good;
    longFile.push_back(0);
    const unsigned char* factory = static_cast<const unsigned char*>(ZK_resource("p_hardwide"));
    ASSERT_NE(factory, nullptr);
    // The factory data has the same layout of values from byte 32 but another header, so a copy of
    // it in a file is refused.
    std::vector<unsigned char> extracted(factory, factory + 212);

    struct { std::string file; const char* message; } cases[] = {
        {path("missing.ruxa"), "Cannot open this file."},
        {write("short.ruxa", shortFile), "Bad content in preset file."},
        {write("long.ruxa", longFile), "Bad content in preset file."},
        {write("zero.ruxa", badZero), "Wrong header in preset file."},
        {write("factory.ruxa", extracted), "Wrong header in preset file."},
    };
    // This sets the change mark as well, so a refused file that cleared it would fail the
    // comparison below.
    app->setParameter(kSplitFrequency, 0.2f);
    auto before = values();
    for (const auto& c : cases) {
        messages.clear();
        app->fadeCounter = 2;
        EXPECT_STREQ(app->loadPresetPath(c.file.c_str()), c.message) << c.file;
        ASSERT_EQ(messages.size(), 1u) << c.file;
        EXPECT_EQ(messages[0].caption, "Error");
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, zk_icon::error);
        EXPECT_EQ(values(), before) << c.file;
        EXPECT_EQ(app->fadeCounter.load(), 2) << c.file;
    }
}

TEST_F(PresetTest, SaveFailuresReport) {
    struct { std::string file; const char* message; } cases[] = {
        {path("no/such/dir/x.ruxa"), "Cannot open preset file."},
        // Everything is buffered until the close, which is where the full device refuses it.
        {"/dev/full", "Cannot write params to preset file."},
    };
    for (const auto& c : cases) {
        // /dev/full exists only on some systems; elsewhere this case is left out.
        if (c.file == "/dev/full" && !fs::exists("/dev/full")) continue;
        messages.clear();
        auto before = values();
        EXPECT_STREQ(app->savePresetPath(c.file.c_str()), c.message) << c.file;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Error");
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(values(), before);
    }
}

TEST_F(PresetTest, DialogCancelDoesNothing) {
    auto before = values();
    app->records[kLoadButton]->notify(app.get());  // "load": the dialog answers no path
    app->records[kSaveButton]->notify(app.get());  // "save"
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(messages.empty());
}

// A real that is no number refuses the whole file and changes nothing, the fade included.
TEST_F(PresetTest, NonFiniteRealsRefuseTheFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Bit patterns instead of floats: 0xFFC00001 and 0x7F800001 are NaNs with a payload, the
    // second a signalling one, which a float operation could turn into a quiet NaN on the way.
    struct { int index; uint32_t bits; } rows[] = {
        {kSplitFrequency, bits(nan)}, {kRoomAmount, bits(inf)}, {kPan, bits(-inf)}, {kSustain, 0xFFC00001u},
        {kMainOutput, 0x7F800001u}, {kAttack, bits(nan)}};
    const auto file = image();
    // Changed after the image was taken, so the records differ from the file and an applied load
    // could not go unnoticed.
    app->setParameter(kLfHfBalance, 0.75f);
    for (const auto& r : rows) {
        // Each round starts from the unaltered image, so one bad value is the sole reason for the
        // refusal.
        auto bytes = file;
        put(bytes, 30, 5);  // a valid change elsewhere must not be applied either
        put(bytes, r.index, r.bits);
        const auto before = values();
        app->fadeCounter = 2;
        messages.clear();
        EXPECT_STREQ(app->loadPresetPath(write("nan.ruxa", bytes).c_str()), "Bad content in preset file.") << r.index;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Bad content in preset file.");
        EXPECT_EQ(values(), before) << r.index;
        EXPECT_EQ(app->fadeCounter.load(), 2) << r.index;
    }
}

// Finite values from a file are held to what the parameter takes; factory programs are not touched.
TEST_F(PresetTest, FiniteValuesAreHeldToTheirParametersRange) {
    // All rows go into one file. A value outside lands on the nearer end even when the range runs
    // backwards: 5.0 for the middle width gives 0.9, its starting end.
    struct { int index; uint32_t stored; uint32_t loaded; } rows[] = {
        {kRoomAmount, bits(3.0e38f), bits(0.0f)},                         // -40..0 dB
        {kSustain, bits(std::numeric_limits<float>::max()), bits(0.0f)},  // runs 0 down to -55
        {kLimitLevel, bits(-1000.0f), bits(-73.0f)},
        {kAmplitudeDetectorFrequency, bits(0.0f), bits(15.0f)},  // no zero, no infinite predelay
        {kSplitFrequency, bits(-1e30f), bits(200.0f)},
        {kMiddleWidth, bits(5.0f), bits(0.9f)},
        {kMainOutput, bits(1e-45f), bits(1e-45f)},    // a denormal inside the range stays
        {kSpeakerType, 99, 7},                        // past the table
        {kPresetName, static_cast<uint32_t>(-5), 0},  // program number before the table
        {kLimiterState, 0x7FFFFFFF, 1},               // a switch that is neither 0 nor 1
        {kAsymmetry, 2, 1},                           // "Assymetry" 2 would read as off to the distortion
    };
    auto bytes = image();
    for (const auto& r : rows) put(bytes, r.index, r.stored);
    ASSERT_EQ(app->loadPresetPath(write("bounded.ruxa", bytes).c_str()), nullptr);
    // Compared as bits so that integers and reals share one check and the denormal has to survive
    // unchanged.
    for (const auto& r : rows) EXPECT_EQ(rec(r.index).bits(), r.loaded) << r.index;
    EXPECT_EQ(app->currentProgram, 0);
    EXPECT_EQ(display(kLimiterState), "On");
    for (int n = 0; n < zk_host_param_count; ++n) {
        const float x = app->getParameter(n);
        EXPECT_TRUE(x >= 0.0f && x <= 1.0f) << n << " answers " << x;
    }
    // The factory programs load as they are stored.
    for (int p = 0; p < zk_program_count; ++p) {
        app->currentProgram = p;
        app->loadProgram();
        const auto* data = static_cast<const unsigned char*>(ZK_resource(zk_factory_programs[p].resource));
        ASSERT_NE(data, nullptr);
        for (int n = 0; n < zk_host_param_count; ++n) {
            uint32_t want;
            std::memcpy(&want, data + 32 + 4 * n, 4);
            EXPECT_EQ(rec(n).bits(), want) << p << "/" << n;
        }
    }
}

}  // namespace

namespace {

// A scripted dialog answers what the test chose; the Windows dialog would wait for a person.
#ifdef KORVESSA_SCRIPTED_DIALOG
TEST_F(PresetTest, ButtonsAskTheDialogForAPath) {
    zk_scripted_file_asker asker;
    app->dialog.setAsker(&asker);
    app->currentProgram = 7;
    app->loadProgram();
    auto program = values();
    // One answer serves both the save and the load, so the file written is the one read back.
    asker.answer(path("dialog.ruxa").c_str());
    app->records[kSaveButton]->notify(app.get());  // "save"
    EXPECT_EQ(asker.saves, 1);
    ASSERT_TRUE(fs::exists(path("dialog.ruxa")));
    app->setParameter(kSpeakerType, 0.0f);
    app->records[kLoadButton]->notify(app.get());  // "load"
    EXPECT_EQ(asker.opens, 1);
    EXPECT_EQ(values(), program);
    EXPECT_TRUE(messages.empty());
    float shown = -1;
    ZK_cmd("ZK_Wid_Butt %o -val", app->widgets[zk_wid_load], &shown);
    EXPECT_EQ(shown, 0.0f) << "the button springs back";
    // The asker is local to this test while app is still in use in TearDown, so it is taken out
    // before it goes.
    app->dialog.setAsker(nullptr);
}
#endif

}  // namespace

namespace {

// A preset file in memory that fails at one chosen step.
class FailingFile : public zk_preset_file {
public:
    enum step { none, open, read_header, read_value, write_header, write_value, close_file };
    step failAt;
    int valuesBeforeFailure;
    std::vector<unsigned char> bytes;
    size_t at = 0;
    int valueCalls = 0;
    bool open_ = false;

    FailingFile(step s, std::vector<unsigned char> content = {}, int values = 0)
        : failAt(s), valuesBeforeFailure(values), bytes(std::move(content)) {}
    bool openRead(const char*) override { return open_ = failAt != open; }
    bool openWrite(const char*) override {
        // Clearing comes before the failure check, so a refused open leaves 0 bytes, as the write
        // test expects.
        bytes.clear();
        return open_ = failAt != open;
    }
    bool isOpen() const override { return open_; }
    long size() override { return static_cast<long>(bytes.size()); }
    bool rewind() override {
        at = 0;
        return true;
    }
    bool read(void* out, size_t n) override {
        // The header is told from a value by its length alone, 32 bytes against 4, so the header
        // has to be asked for in one piece.
        bool header = n == 32;
        if (header && failAt == read_header) return false;
        // The count advances only when this step is the one to fail. With 10, calls 0 to 9 succeed
        // and the eleventh returns false.
        if (!header && failAt == read_value && valueCalls++ == valuesBeforeFailure) return false;
        std::memcpy(out, bytes.data() + at, n);
        at += n;
        return true;
    }
    bool write(const void* in, size_t n) override {
        bool header = n == 32;
        if (header && failAt == write_header) return false;
        if (!header && failAt == write_value && valueCalls++ == valuesBeforeFailure) return false;
        auto* p = static_cast<const unsigned char*>(in);
        bytes.insert(bytes.end(), p, p + n);
        return true;
    }
    bool close() override {
        // Marked closed even when the close reports failure, so isOpen tells whether close was
        // called at all.
        open_ = false;
        return failAt != close_file;
    }
};

TEST_F(PresetTest, ReadFailuresReportAndKeepWhatWasApplied) {
    app->currentProgram = 11;
    app->loadProgram();
    // Taken while program 11 is loaded; program 2 follows so that values from the file can be told
    // from those that stayed.
    auto image11 = image();
    app->currentProgram = 2;
    app->loadProgram();
    auto before = values();

    FailingFile header(FailingFile::read_header, image11);
    app->fadeCounter = 2;
    EXPECT_STREQ(app->loadPresetFrom(header, "x"), "Cannot read header in preset file.");
    EXPECT_EQ(values(), before);
    EXPECT_EQ(app->fadeCounter.load(), 2);
    EXPECT_FALSE(header.isOpen());

    // The values before the failing one are applied (and marked as a change); the rest stay.
    FailingFile params(FailingFile::read_value, image11, 10);
    EXPECT_STREQ(app->loadPresetFrom(params, "x"), "Cannot read params from preset file.");
    // Here values have already been applied, so the fade is reset, unlike after the header
    // failure.
    EXPECT_EQ(app->fadeCounter.load(), 0);
    for (int n = 0; n < zk_host_param_count; ++n) {
        uint32_t from11 = 0;
        for (int k = 0; k < 4; ++k) from11 |= static_cast<uint32_t>(image11[32 + 4 * n + k]) << (8 * k);
        if (n < 10) {
            EXPECT_EQ(rec(n).bits(), from11) << n;
        } else if (n != 44) {
            // 44 is the change mark, left out because the partial load sets it; it is checked
            // after the loop.
            EXPECT_EQ(rec(n).bits(), before[n]) << n;
        }
    }
    EXPECT_EQ(rec(kPresetChanged).i(), 1);
    // The list was not cleared between the two loads, so it holds one message from each.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Cannot read params from preset file.");
}

TEST_F(PresetTest, WriteFailuresReportAndLeaveWhatWasWritten) {
    // written counts the bytes left behind: a failure after 7 values leaves 32 + 7 * 4 = 60. A
    // failing close has taken all 212 bytes and is still reported as a failed write.
    struct { FailingFile::step step; int values; const char* message; size_t written; } cases[] = {
        {FailingFile::open, 0, "Cannot open preset file.", 0},
        {FailingFile::write_header, 0, "Cannot write header to preset file.", 0},
        {FailingFile::write_value, 7, "Cannot write params to preset file.", 32 + 7 * 4},
        {FailingFile::close_file, 0, "Cannot write params to preset file.", 212},
        {FailingFile::none, 0, nullptr, 212},
    };
    auto before = values();
    for (const auto& c : cases) {
        messages.clear();
        FailingFile file(c.step, {}, c.values);
        EXPECT_EQ(app->savePresetTo(file, "x") == nullptr, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
            EXPECT_EQ(messages[0].caption, "Error");
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(file.bytes.size(), c.written);
        // Holds after the failures too: the save has to close the file on each way out.
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(values(), before) << "saving changes no record";
    }
}

}  // namespace
