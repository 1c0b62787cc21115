// korvessa-live against a real JACK server (jackd's dummy driver, a server of the test's own): a client
// of ours plays a known input into it and records what comes back, compared sample for sample with
// the offline render of the same input in blocks of the server's period.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "jack_rig.h"
#include "jack_test_support.h"

namespace fs = std::filesystem;

namespace {

size_t differing(const std::vector<float>& recorded, const std::vector<float>& expected, size_t n) {
    size_t d = 0;
    for (size_t i = 0; i < n; ++i)
        if (recorded[i] != expected[i]) ++d;
    return d;
}

class LiveOnJack : public ::testing::Test {
protected:
    jack_server server{jack_rate, jack_period};
    std::string config = scratch_dir() + "/config";
    std::vector<std::string> env() const {
        return {"JACK_DEFAULT_SERVER=" + server.name(), "XDG_CONFIG_HOME=" + config, "DISPLAY="};
    }
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "jackd did not start: " << server.errors();
        fs::create_directories(config);
    }
};

TEST_F(LiveOnJack, TheRecordingEqualsTheOfflineRenderAndTheSettingsComeBack) {
    const std::vector<float> riff = demo_signal(1);
    const size_t riff_frames = riff.size();
    jack_player_recorder tester(server.name(), riff_frames);
    ASSERT_TRUE(tester.ok());
    const std::vector<std::string> ports = {"--input", tester.outPort(), "--output", tester.inPort(0) + "," + tester.inPort(1)};

    // First run: program 9 from the command line; Ctrl-C ends it and keeps the settings.
    {
        std::vector<std::string> args = ports;
        args.insert(args.end(), {"-p", "9"});
        live_process live(args, env());
        ASSERT_TRUE(live.started());
        ASSERT_TRUE(wait_until([&] { return tester.connected(); }, 10000)) << live.errors();
        tester.play(riff, tester.startSoon());
        ASSERT_TRUE(wait_until([&] { return tester.recorded() >= riff_frames; }, 20000)) << live.errors();
        live.interrupt();
        EXPECT_EQ(live.wait(10000), 0) << live.errors();
        EXPECT_NE(live.output().find("xruns"), std::string::npos) << "the terminal line without a display";
    }
    std::vector<float> left, right;
    render_offline(9, false, riff, left, right);
    EXPECT_EQ(differing(tester.left(), left, riff_frames), 0u);
    EXPECT_EQ(differing(tester.right(), right, riff_frames), 0u);
    EXPECT_GT(std::fabs(left[jack_rate / 2]) + std::fabs(left[jack_rate]), 0.0f) << "the render is not silence";
    ASSERT_TRUE(fs::exists(config + "/korvessa/settings.txt"));

    // Second run: nothing on the command line, program 9's parameters come back from the settings;
    // the riff twice, and halfway the server changes its period to 512. The amplifier's output does
    // not depend on how the input is cut into blocks: the whole of it equals the offline render.
    const std::vector<float> twice = demo_signal(2);
    jack_player_recorder again(server.name(), twice.size());
    ASSERT_TRUE(again.ok());
    {
        live_process live({"--input", again.outPort(), "--output", again.inPort(0) + "," + again.inPort(1)}, env());
        ASSERT_TRUE(wait_until([&] { return again.connected(); }, 10000)) << live.errors();
        again.play(twice, again.startSoon());
        ASSERT_TRUE(wait_until([&] { return again.recorded() >= riff_frames; }, 20000)) << live.errors();
        ASSERT_TRUE(again.setPeriod(512));
        EXPECT_TRUE(wait_until([&] { return again.period() == 512u; }, 10000));
        ASSERT_TRUE(wait_until([&] { return again.recorded() >= twice.size(); }, 20000)) << live.errors();
        live.interrupt();
        EXPECT_EQ(live.wait(10000), 0) << live.errors();
    }
    render_offline(9, true, twice, left, right);
    EXPECT_EQ(differing(again.left(), left, twice.size()), 0u) << "restored settings, then periods of 512";
    EXPECT_EQ(differing(again.right(), right, twice.size()), 0u);

    // A damaged settings file: said, ignored, and the program plays on.
    std::ofstream(config + "/korvessa/settings.txt") << "not the settings\n";
    live_process live(ports, env());
    ASSERT_TRUE(wait_until([&] { return tester.connected(); }, 10000)) << live.errors();
    live.interrupt();
    EXPECT_EQ(live.wait(10000), 0);
    EXPECT_NE(live.errors().find("is damaged and was ignored"), std::string::npos) << live.errors();
}

TEST_F(LiveOnJack, AutoWiresThePhysicalPortsAndTheServerGoingAwayEndsTheProgram) {
    live_process live({"--auto"}, env());
    ASSERT_TRUE(live.started());
    ASSERT_TRUE(wait_until([&] { return live.errors().find("playing") != std::string::npos; }, 10000)) << live.errors();
    // The dummy driver's ports are the physical ones: two capture, two playback.
    {
        jack_player_recorder look(server.name(), 1);
        ASSERT_TRUE(look.ok());
        using list = std::vector<std::string>;
        EXPECT_EQ(look.connections(live.name() + ":in"), list{"system:capture_1"});
        EXPECT_EQ(look.connections(live.name() + ":out_l"), list{"system:playback_1"});
        EXPECT_EQ(look.connections(live.name() + ":out_r"), list{"system:playback_2"});
    }
    server.stop();
    EXPECT_EQ(live.wait(10000), 1);
    EXPECT_NE(live.errors().find("error: the JACK server has stopped"), std::string::npos) << live.errors();
}

TEST_F(LiveOnJack, WithoutAServerItSaysSoAndEnds) {
    live_process live({}, {"JACK_DEFAULT_SERVER=korvessa-no-such-server", "XDG_CONFIG_HOME=" + config, "DISPLAY="});
    EXPECT_EQ(live.wait(10000), 1);
    EXPECT_NE(live.errors().find("no JACK server is running"), std::string::npos) << live.errors();
}

}  // namespace
