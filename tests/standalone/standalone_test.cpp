// The stand-alone host and program on a software device: what the device plays equals the offline
// render of the same input, sample for sample at the device's depth; devices, modes and settings are
// chosen, restored and reported as a user sees them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "korvessa_bridge.h"
#include "loop_device.h"
#include "platform/common/message_sink.h"
#include "standalone/program.h"
#include "standalone/settings.h"
#include "standalone/standalone_host.h"
#include "support/message_reports.h"
#include "vst_host.h"

// Runs the stand-alone host, directly or through zk_standalone_main, on zk_loop_device instances
// that feed it a synthetic guitar from their own thread and record what it plays. The fixture's
// run supplies the back end, the settings path and a window that waits for the input to end. For
// the sound comparison, this entry point creates a second plug-in instance that renders the same
// input offline. Devices live in the global ZK_Rts_instances list and settings in a file, so both
// are cleared before and after each fixture test.
extern "C" AEffect* VSTPluginMain(audioMasterCallback host);

namespace {
// Plucked strings: a few decaying partials, 16-bit, with full-scale peaks clipped on purpose.
std::vector<int16_t> guitar(size_t frames, int32_t rate) {
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A new pluck every quarter second, decaying from 1 to exp(-0.75), about 0.47, before the
        // next.
        const double env = std::exp(-3.0 * std::fmod(t, 0.25));
        // The partials can add up to 1.3, times 1.2 gives 1.56, so the loudest peaks pass 1 and
        // meet the limit below.
        const double v = env * (0.7 * std::sin(2 * M_PI * 110 * t) + 0.4 * std::sin(2 * M_PI * 221 * t) +
                                0.2 * std::sin(2 * M_PI * 663 * t)) * 1.2;
        // Limiting comes before rounding, so the result stays within -32767 to 32767 and the cast
        // cannot overflow.
        out[i] = static_cast<int16_t>(std::lround(std::max(-1.0, std::min(1.0, v)) * 32767));
    }
    return out;
}

// Converts between the device's 16-bit samples and floats with the layer's own rules.
std::vector<float> to_float(const std::vector<int16_t>& in) {
    // A channel's buffer pointer is not const, so the samples are copied rather than the caller's
    // data handed over.
    std::vector<int16_t> copy(in);
    std::vector<float> out(in.size());
    // 0x1002 follows the pattern the loop device uses, stride | 16 << 8: 16-bit samples 2 bytes
    // apart, one channel by itself.
    ZK_Rts::Chan s("s", 0x1002, static_cast<int32_t>(in.size())), d("d", zk_rts_format_float32, static_cast<int32_t>(in.size()));
    s.buffer = copy.data();
    d.buffer = out.data();
    EXPECT_EQ(ZK_Rts::copyBuffer(&d, &s), ZK_OK);
    return out;
}
// Takes its input by value for the same reason: the source buffer must be writable.
std::vector<int16_t> to_int16(std::vector<float> in) {
    std::vector<int16_t> out(in.size());
    ZK_Rts::Chan s("s", zk_rts_format_float32, static_cast<int32_t>(in.size())), d("d", 0x1002, static_cast<int32_t>(in.size()));
    s.buffer = in.data();
    d.buffer = out.data();
    EXPECT_EQ(ZK_Rts::copyBuffer(&d, &s), ZK_OK);
    return out;
}

// The cast holds because zk_loop_device::classInit is what fills the list in these tests. Call it
// after classInit; with no such name it returns null.
zk_loop_device* device_named(const char* name) {
    for (ZK_Rts* d : ZK_Rts_instances.owners<ZK_Rts>())
        if (std::string(name) == d->name) return static_cast<zk_loop_device*>(d);
    return nullptr;
}

// Polls every 5 ms, at most 6000 times, so a stuck device ends the wait after about 30 seconds. It
// reports nothing itself; the caller's checks on what was played have to fail.
void wait_until_played(const zk_loop_device* d) {
    for (int i = 0; i < 6000 && !d->finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class Standalone : public ::testing::Test {
protected:
    void SetUp() override {
        zk_loop_device::clearInstances();
        // The test's name is part of the path, so tests do not read each other's settings.
        path = ::testing::TempDir() + "korvessa_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        // The file is usually absent and the result is ignored; what matters is that the first
        // start finds no settings.
        std::remove(path.c_str());
    }
    void TearDown() override {
        zk_loop_device::clearInstances();
        std::remove(path.c_str());
    }

    // Runs the program with these arguments; the "window" plays the device's input to its end.
    int run(std::vector<std::string> args, std::function<void(zk_standalone_host&)> inWindow = {}) {
        // The arguments proper start at index 1, as in main. The insertion must come before the
        // pointers are taken, since it may move the strings.
        args.insert(args.begin(), "korvessa-test");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        zk_standalone_platform p;
        p.program = "korvessa-test";
        p.settingsPath = path;
        p.backEnds = {[](ZK_Rts_Callback cb) {
            const ZK_result r = zk_loop_device::classInit(cb);
            // Input can be given only once classInit has made the device. The 1280 frames are 20
            // periods of 64 in mode 0; in mode 1 they are 12 periods of 100, and the last 80
            // frames are not played.
            device_named("Loop")->input = guitar(64 * 20, 44100);
            return r;
        }};
        // Takes the place of the event loop: it returns once the input is played and inWindow, if
        // given, has looked at the host while it still exists.
        p.runWindow = [&](zk_standalone_host& host, const std::string& t) {
            title = t;
            wait_until_played(static_cast<zk_loop_device*>(host.device()));
            if (inWindow) inWindow(host);
            return true;
        };
        return zk_standalone_main(static_cast<int>(argv.size()), argv.data(), p);
    }
    std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string path;
    // Holds the title from the latest run whose window was opened.
    std::string title;
};
}  // namespace

TEST_F(Standalone, PlaysEqualToTheOfflineRenderInEveryMode) {
    struct Row {
        int mode;
        int32_t rate, block, channels;
    };
    // The rows repeat the modes that zk_loop_device::init appends, in the same order; a change
    // there must be made here too.
    for (const Row& row : {Row{0, 44100, 64, 2}, Row{1, 48000, 100, 4}}) {
        SCOPED_TRACE(row.mode);
        // SetUp runs once for both rows, so the second needs this to get a fresh device with
        // nothing recorded or played.
        zk_loop_device::clearInstances();
        zk_loop_device::classInit(&zk_standalone_host::blockCallback);
        zk_loop_device* loop = device_named("Loop");
        // 150 whole periods, 9600 or 15000 frames, so the device leaves no remainder unplayed and
        // the lengths can match exactly.
        loop->input = guitar(static_cast<size_t>(row.block) * 150, row.rate);

        zk_standalone_host host;
        std::string error;
        ASSERT_TRUE(host.create(error)) << error;
        zk_amp_options hard;
        hard.program = "Just Hard";
        // Applied before start, so the first period already sounds with this program.
        ASSERT_TRUE(host.applySound(hard, error)) << error;
        ASSERT_TRUE(host.start(loop, row.mode, error)) << error;
        wait_until_played(loop);
        // The device sets finished only after recording its last period, so stopping here cuts
        // nothing off.
        host.stop();
        ASSERT_EQ(loop->played, 150);

        // The same input through a plug-in instance of its own, offline, at the device's block length.
        zk_vst_host offline;
        ASSERT_TRUE(offline.create(&VSTPluginMain, error)) << error;
        // The block length is the device's, so both instances process the input in the same steps.
        offline.start(static_cast<float>(row.rate), row.block);
        zk_bridge_load_program(offline.effect(), zk_bridge_find_program("Just Hard"));
        std::vector<float> left, right;
        offline.render(to_float(loop->input), left, right);
        offline.stop();
        // The offline floats pass through the layer's own conversion to 16 bits, so both sides are
        // rounded alike and can be compared exactly.
        const std::vector<int16_t> l = to_int16(left), r = to_int16(right);

        const size_t c = static_cast<size_t>(row.channels);
        // Must stop the test on failure: the loop below indexes recorded by the offline length.
        ASSERT_EQ(loop->recorded.size(), l.size() * c);
        size_t differences = 0, loud = 0;
        for (size_t i = 0; i < l.size(); ++i) {
            differences += loop->recorded[i * c] != l[i];
            differences += loop->recorded[i * c + 1] != r[i];
            // The device fills each output period with 0x5A5A before the callback, so zeros in the
            // back channels prove that the host wrote silence there.
            for (size_t k = 2; k < c; ++k) differences += loop->recorded[i * c + k] != 0;
            // Counts frames above about 3 % of full scale; more than a tenth must be, 960 of the
            // 9600 in mode 0.
            loud += std::abs(l[i]) > 1000;
        }
        EXPECT_EQ(differences, 0u);
        EXPECT_GT(loud, l.size() / 10);  // the amplifier was heard, not silence compared with silence
    }
}

TEST_F(Standalone, ListsEveryDeviceWithItsNumberedModes) {
    ::testing::internal::CaptureStdout();
    // Broken is listed like Loop, because its failure comes only when a mode is started.
    EXPECT_EQ(run({"--list"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Loop\n  0:  44.1 kHz, 16 bit, stereo\n  1:  48.0 kHz, 16 bit, quadro\n"
              "Broken\n  0:  44.1 kHz, 16 bit, stereo\n  1:  48.0 kHz, 16 bit, quadro\n");
}

TEST_F(Standalone, KeepsDeviceModeAndParametersForTheNextStart) {
    EXPECT_EQ(run({"--mode", "1", "-p", "3", "--set", "1=0.25"}), 0);
    EXPECT_EQ(title, "Korvessa Emulation - Loop, 48.0 kHz, 16 bit, quadro");
    zk_standalone_settings s;
    std::string why;
    // Reads the file itself, so what was saved is checked apart from how the next start uses it.
    ASSERT_EQ(zk_read_settings(path, s, why), zk_settings_status::loaded) << why;
    EXPECT_EQ(s.device, "Loop");
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.params[1], 0.25f);

    // Neither starting value is a possible result, so a window that never opened would fail the
    // checks.
    float restored = -1;
    int32_t rate = 0;
    // With no arguments, the mode and the parameter can only come from the settings file.
    EXPECT_EQ(run({}, [&](zk_standalone_host& host) {
                  restored = host.parameter(1);
                  rate = host.mode()->rate;
              }), 0);
    EXPECT_EQ(restored, 0.25f);
    EXPECT_EQ(rate, 48000);
    // A device named on the command line wins; its mode falls back to the first.
    EXPECT_EQ(run({"--device", "Loop", "--mode", "0"}, [&](zk_standalone_host& host) { rate = host.mode()->rate; }), 0);
    // The file still says mode 1, so 44100 shows that the command line overrode it.
    EXPECT_EQ(rate, 44100);
}

TEST(StandaloneSettings, ReadsWhatItWritesAlsoWithWindowsLineEnds) {
    zk_standalone_settings s;
    s.device = "Windows";
    s.mode = 17;
    s.hasParams = true;
    // Values such as 1/3 and 1/5 have no exact binary or short decimal form, so text with too few
    // digits would not read back equal.
    for (int i = 0; i < zk_settings_param_count; ++i) s.params[static_cast<size_t>(i)] = 1.0f / static_cast<float>(i + 3);
    std::string text = zk_settings_text(s), crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& t : {text, crlf}) {
        zk_standalone_settings back;
        std::string why;
        ASSERT_TRUE(zk_parse_settings(t, back, why)) << why;
        EXPECT_EQ(back.device, "Windows");
        EXPECT_EQ(back.mode, 17);
        EXPECT_EQ(back.params, s.params);  // every float read back to the bit
    }
}

TEST_F(Standalone, ADamagedSettingsFileIsIgnoredWithAMessage) {
    for (const char* text : {"", "# Korvessa stand-alone settings 1\nparam0=2\n", "garbage\0\xff\n",
                             "# Korvessa stand-alone settings 1\nmode=-3\n", "# Korvessa stand-alone settings 1\nparam7=0.5\n"}) {
        SCOPED_TRACE(text);
        { std::ofstream(path) << text; }
        // Made anew each round and before the run, so seen holds this run's messages alone. The
        // block above has already closed the file, so its text is complete on disk.
        MessageReports messages;
        // Damage costs the user the stored settings, not the start.
        EXPECT_EQ(run({}), 0);
        ASSERT_EQ(messages.seen.size(), 1u);
        EXPECT_NE(messages.seen[0].text.find("is damaged and was ignored"), std::string::npos) << messages.seen[0].text;
        zk_standalone_settings s;
        std::string why;
        EXPECT_EQ(zk_read_settings(path, s, why), zk_settings_status::loaded) << why;  // rewritten whole
    }
}

TEST_F(Standalone, ADeviceThatFailsToOpenIsNamedWithItsStep) {
    MessageReports messages;
    EXPECT_EQ(run({"--device", "Broken"}), 1);
    ASSERT_EQ(messages.seen.size(), 1u);
    // The sentence joins the device's name, the step that failed and the text for the result that
    // Broken's mode returns.
    EXPECT_EQ(messages.seen[0].text, "The audio device \"Broken\" could not be opened: mode: Cannot open audio device.");
    EXPECT_EQ(messages.seen[0].icon, zk_icon::error);
    // Emptied so that the count below covers the second run alone.
    messages.seen.clear();
    // No device is named and no settings are stored, so Loop, the first in the list, is used; its
    // modes are 0 and 1.
    EXPECT_EQ(run({"--mode", "7"}), 1);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].text,
              "The audio device \"Loop\" could not be opened: choosing mode 7: the device has 2 modes.");
}

TEST_F(Standalone, RefusesABadCommandLine) {
    // In order: an unknown device, a setting without a value, a value out of range, a program
    // number that does not exist, a mode that is not a number and an unknown option.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--device", "Nowhere"}, {"--set", "0"}, {"--set", "Pan=2"}, {"-p", "99"}, {"--mode", "x"}, {"--bogus"}}) {
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 1);
        // rfind from position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("error: ", 0), 0u);
    }
    zk_standalone_settings unused;
    std::string why;
    // SetUp removed the file, so absent means that none of the refused runs wrote one.
    EXPECT_EQ(zk_read_settings(path, unused, why), zk_settings_status::absent);
}
