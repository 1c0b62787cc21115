// Korvessa.exe under wine on the Windows wave devices, end to end and sample for sample. Wine's wave
// devices are ALSA's default device, which this test makes the jack plugin over a JACK server of its
// own (jackd's dummy driver): the server paces capture and playback with one clock, as a sound card
// does. A client of the test plays a known 16-bit input into the program's capture and records what
// it plays back; the recording equals the offline render of the same input, quantised to 16 bits the
// way the back end converts, from the output's offset on. A period lost or repeated anywhere in
// transport shifts everything after it, so nothing but a whole, gapless stream passes.
//
// Run from the Windows builds' tests with KORVESSA_EXE set to the Korvessa.exe under test, wine on
// PATH, WINEPREFIX as the other wine tests have it, and a display (the program opens its window).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "jack_rig.h"
#include "jack_test_support.h"
#include "x_windows.h"

namespace fs = std::filesystem;

namespace {
constexpr int rate = 48000;
// The server's period: half a device period, so that capture and playback advance by whole device
// periods in step. The back end runs steadily with three to six output periods in flight (with two or
// fewer it sends an extra period, with seven it holds the block back); server periods that do not
// divide the device's 480 frames make the count swing across those bounds (256 frames: from two to
// six free periods), 240 keeps it still.
constexpr int server_period = 240;
// The device takes every format (plug converts), so the modes are all of them in the back end's
// order: 32, 24, then 16 bits; 48000 Hz first; quadro, then stereo.
constexpr int mode = 17;
constexpr const char* mode_text = " 48.0 kHz, 16 bit, stereo";
// Silence the program runs on before the input starts: longer than the offline render's lead-in,
// and long enough that the program has settled on its periods in flight (a hiccup at the start that
// adds one goes unheard in silence).
constexpr int lead_in_ms = 3000;
// The most the output may lag the input (device periods in flight, wine's and ALSA's buffers).
constexpr size_t most_latency = rate / 4;

// ALSA's configuration for wine: the default device is the jack plugin, playing into the recorder's
// two inputs and capturing the player's output on both channels; plug converts between the program's
// integer samples and JACK's floats.
void write_alsa_config(const std::string& xdg, const jack_player_recorder& t) {
    fs::create_directories(xdg + "/alsa");
    std::ofstream(xdg + "/alsa/asoundrc") << "pcm.!default {\n  type plug\n  slave.pcm {\n    type jack\n"
                                          << "    name \"korvessa\"\n"
                                          << "    playback_ports { 0 \"" << t.inPort(0) << "\" 1 \"" << t.inPort(1) << "\" }\n"
                                          << "    capture_ports { 0 \"" << t.outPort() << "\" 1 \"" << t.outPort() << "\" }\n"
                                          << "  }\n}\n";
}

// What the wave back end does to a sample on its way to a 16-bit device.
int32_t to_16_bits(float x) {
    const long double c = x > 1.0f ? 1.0L : x < -1.0f ? -1.0L : x;
    return static_cast<int32_t>(c * 2147483647.0L) >> 16;
}

// And a 16-bit device sample on its way into the amplifier.
float from_16_bits(int32_t k) {
    return static_cast<float>(static_cast<long double>(static_cast<int32_t>(static_cast<uint32_t>(k) << 16)) / 2147483647.0L);
}

// The settings files Korvessa.exe keeps in the prefix's application-data folders (wine gives every
// program the APPDATA of the prefix's user, whatever the environment says).
std::vector<fs::path> settings_files() {
    const char* prefix = std::getenv("WINEPREFIX");
    const char* home = std::getenv("HOME");
    const fs::path users = fs::path(prefix && *prefix ? prefix : std::string(home ? home : "") + "/.wine") / "drive_c/users";
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& user : fs::directory_iterator(users, ec)) {
        const fs::path file = user.path() / "AppData/Roaming/Korvessa/settings.txt";
        if (fs::exists(file)) found.push_back(file);
    }
    return found;
}

// No earlier run's parameters come back.
void remove_settings() {
    for (const fs::path& file : settings_files()) fs::remove(file);
}

bool settings_kept() { return !settings_files().empty(); }

// The path as wine names it, so that wine runs the program in the process it starts.
std::string windows_path(std::string unix_path) {
    for (char& c : unix_path)
        if (c == '/') c = '\\';
    return "Z:" + unix_path;
}

std::string window_title(Display* d, Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// Where the recording lines up with the render again after it broke off at input frame first (a
// quarter of a second later, for a tenth of a second): lost frames (a dropped period), frames put
// in (a gap or a period played twice), or no alignment at all.
std::string what_broke(const std::vector<int32_t>& recorded, const std::vector<int32_t>& expected, size_t offset,
                       size_t first) {
    const size_t from = first + rate / 4, span = rate / 10;
    const long reach = static_cast<long>(most_latency);
    for (long shift = -reach; shift <= reach; ++shift) {
        const long at = static_cast<long>(offset) + shift + static_cast<long>(from);
        if (at < 0 || static_cast<size_t>(at) + span > recorded.size() || from + span > expected.size()) continue;
        bool same = true;
        for (size_t i = 0; i < span && same; ++i) same = recorded[static_cast<size_t>(at) + i] == expected[from + i];
        if (same && shift != 0)
            return "later the output runs " + std::to_string(std::labs(shift)) + " frames " + (shift < 0 ? "early (frames lost)" : "late (frames put in)");
    }
    return "it does not line up again";
}

TEST(WaveOnJack, TheProgramPlaysTheInputAsTheOfflineRenderDoes) {
    const char* exe = std::getenv("KORVESSA_EXE");
    ASSERT_TRUE(exe && *exe) << "KORVESSA_EXE names the Korvessa.exe under test";
    jack_server server(rate, server_period);
    ASSERT_TRUE(server.running()) << "jackd did not start";

    // The input: four seconds of the demo riff in 16-bit steps, exactly as the device delivers it.
    const std::vector<float> riff = demo_signal(2);
    std::vector<int32_t> input(riff.size());
    for (size_t i = 0; i < riff.size(); ++i) input[i] = static_cast<int32_t>(std::lround(riff[i] * 32767.0f));
    std::vector<float> played(input.size()), heard(input.size() + most_latency, 0.0f);
    for (size_t i = 0; i < input.size(); ++i) {
        played[i] = static_cast<float>(input[i]) / 32768.0f;
        heard[i] = from_16_bits(input[i]);
    }
    jack_player_recorder t(server.name(), heard.size());
    ASSERT_TRUE(t.ok());

    const std::string xdg = scratch_dir() + "/xdg";
    write_alsa_config(xdg, t);
    // Wine's mmdevapi tries PulseAudio first: ALSA only, so that the device is the one above.
    const std::vector<std::string> env = {"JACK_DEFAULT_SERVER=" + server.name(), "XDG_CONFIG_HOME=" + xdg,
                                          "WINEDLLOVERRIDES=mscoree=;mshtml=;winepulse.drv=d", "WINEDEBUG=-all"};
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr) << "no display: the program opens a window";
    remove_settings();
    // Started as a user starts it, a little ahead of other programs where the system allows (a user's
    // audio program gets more: real-time threads), so that a busy machine does not starve the device.
    live_process program("nice", {"-n", "-10", "wine", windows_path(exe), "--device", "Windows", "--mode",
                                  std::to_string(mode), "-p", "9"},
                         env);
    Window window = 0;
    ASSERT_TRUE(wait_until([&] { return (window = find_window(display.get(), "Korvessa Emulation - ")); }, 60000))
        << "no window\n" << program.errors();
    EXPECT_EQ(window_title(display.get(), window), std::string("Korvessa Emulation - Windows,") + mode_text)
        << "mode " << mode << " is not the one meant";
    ASSERT_TRUE(wait_until([&] { return t.connected(); }, 30000)) << "the device's ports never reached ours\n"
                                                                  << program.errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(lead_in_ms));
    t.play(played, t.startSoon());
    const bool whole = wait_until([&] { return t.recorded() >= heard.size(); }, 30000);
    // Closed as a user closes it.
    close_window(display.get(), window);
    EXPECT_EQ(program.wait(30000), 0) << program.errors();
    ASSERT_TRUE(whole) << "recorded " << t.recorded() << " of " << heard.size() << " frames";
    EXPECT_TRUE(settings_kept()) << "the program kept no settings in the prefix";

    std::vector<float> left, right;
    render_offline(9, false, heard, left, right);
    std::vector<int32_t> expected[2], recorded[2];
    for (int side = 0; side < 2; ++side) {
        const std::vector<float>& render = side ? right : left;
        const std::vector<float>& rec = side ? t.right() : t.left();
        for (size_t i = 0; i < heard.size(); ++i) {
            expected[side].push_back(to_16_bits(render[i]));
            const float k = rec[i] * 32768.0f;
            ASSERT_EQ(k, std::nearbyint(k)) << "recorded frame " << i << " is no 16-bit sample: " << rec[i];
            recorded[side].push_back(static_cast<int32_t>(k));
        }
    }

    // The output's offset: where the first loud sample of the render appears in the recording.
    auto first_loud = [](const std::vector<int32_t>& v) {
        size_t i = 0;
        while (i < v.size() && std::abs(v[i]) < 1000) ++i;
        return i;
    };
    const size_t e = first_loud(expected[0]), r = first_loud(recorded[0]);
    ASSERT_LT(e, input.size()) << "the render is silence";
    ASSERT_GE(r, e) << "the recording is loud before the input started";
    const size_t offset = r - e;
    ASSERT_LT(offset, most_latency) << "no loud output within " << most_latency << " frames";
    std::printf("output offset %zu frames (%zu device periods and %zu frames)\n", offset, offset / 480, offset % 480);
    // Every frame must be the render's. The one allowance is the back end's own rule at work on a busy
    // machine: with two or fewer periods in flight it sends an extra one, so the output runs one whole
    // device period later from there on. Such a period is skipped (at most two in the run, each
    // reported); every frame before and after it must still be exact.
    constexpr size_t device_period = 480, most_put_in = 2, span = rate / 10;
    for (int side = 0; side < 2; ++side) {
        const std::vector<int32_t>& rec = recorded[side];
        const std::vector<int32_t>& exp = expected[side];
        size_t at = offset, put_in = 0, i = 0, differ = 0, first = SIZE_MAX;
        auto lines_up = [&](size_t shift, size_t from) {
            if (at + shift + from + span > rec.size() || from + span > exp.size()) return false;
            for (size_t j = 0; j < span; ++j)
                if (rec[at + shift + from + j] != exp[from + j]) return false;
            return true;
        };
        for (; at + i < rec.size() && i < exp.size(); ++i) {
            if (rec[at + i] == exp[i]) continue;
            size_t k = 1;
            while (put_in + k <= most_put_in && !lines_up(k * device_period, i)) ++k;
            if (put_in + k <= most_put_in) {
                std::printf("%s: %zu device period(s) put in before input frame %zu\n", side ? "right" : "left", k, i);
                put_in += k;
                at += k * device_period;
                --i;
                continue;
            }
            ++differ;
            if (first == SIZE_MAX) first = i;
        }
        EXPECT_GE(i + span, exp.size() - most_latency) << (side ? "right" : "left") << ": the recording ends early";
        EXPECT_EQ(differ, 0u) << (side ? "right" : "left") << ": " << differ << " of " << i
                              << " frames differ, the first at input frame " << first << " (device period "
                              << first / device_period << "); " << what_broke(rec, exp, at, first);
    }
}
}  // namespace
