// Korvessa.exe from outside, as a user runs it under wine and Xvfb: its device list, its window with
// the editor, a posted click, the settings it keeps, a clean close, and its live output through an
// ALSA device of the test's own (a file it plays into, a file it records from) against the offline
// render of the same input by Korvessa.dll.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asio_driver/registration.h"
#include "vst_host.h"

namespace {
struct Args {
    std::string exe, dll, work, driver;  // work: a unix folder of the test's own; driver: the test ASIO driver
} args;

constexpr int rate = 48000, block = 480;
constexpr const char* mode_text = " 48.0 kHz, 16 bit, stereo";

std::string dos(const std::string& unix_path) { return zk_dos_path(unix_path); }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    DWORD status = 0;
    std::string out, err;
    bool finished = false;
};

// Starts the program with these arguments, HOME and APPDATA in the test's folder; during() runs while
// it does (its top-level window found), then the window is closed as a user closes it.
Outcome run_program(const std::string& arguments, const std::function<void(HWND window)>& during = {}) {
    const std::string outPath = args.work + "/stdout.txt", errPath = args.work + "/stderr.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(dos(outPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileA(dos(errPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    SetEnvironmentVariableA("APPDATA", dos(args.work + "/appdata").c_str());
    CreateDirectoryA(dos(args.work + "/appdata").c_str(), nullptr);
    // Wine's own error channel on, so that anything wine complains about shows.
    SetEnvironmentVariableA("WINEDEBUG", "err+all,fixme-all");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = err;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::string command = "\"" + dos(args.exe) + "\" " + arguments;
    Outcome r;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(out);
        CloseHandle(err);
        return r;
    }
    CloseHandle(out);
    CloseHandle(err);
    if (during) {
        HWND window = nullptr;
        for (int i = 0; i < 300 && !window; ++i) {
            if (WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) break;
            for (HWND w = FindWindowExA(nullptr, nullptr, "KorvessaStandalone", nullptr); w && !window;
                 w = FindWindowExA(nullptr, w, "KorvessaStandalone", nullptr)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == pi.dwProcessId && IsWindowVisible(w)) window = w;
            }
        }
        EXPECT_NE(window, nullptr) << "the program showed no window";
        if (window) {
            during(window);
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
    }
    r.finished = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    if (!r.finished) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &r.status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Text written in the C runtime's text mode: lines end in CR LF.
    auto text = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
        return t;
    };
    r.out = text(read_file(dos(outPath)));
    r.err = text(read_file(dos(errPath)));
    return r;
}

// The wine lines among what the program wrote on standard error ("err:" channel lines).
std::string wine_errors(const std::string& err) {
    std::istringstream in(err);
    std::string line, found;
    while (std::getline(in, line))
        if (line.find(":err:") != std::string::npos) found += line + "\n";
    return found;
}

// Plucked strings at 48 kHz, 16-bit.
std::vector<int16_t> guitar(size_t frames) {
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = std::exp(-2.5 * std::fmod(t, 0.4));
        const double v = env * (0.6 * std::sin(2 * M_PI * 82.4 * t) + 0.3 * std::sin(2 * M_PI * 164.8 * t + 1) +
                                0.15 * std::sin(2 * M_PI * 659.3 * t));
        out[i] = static_cast<int16_t>(std::lround(v * 32767 * 0.9));
    }
    return out;
}

// The ALSA device of this test: plays into out.raw, records from in32.raw (32-bit frames, read in
// pieces no larger than the device's buffer through the linear converter).
void write_alsa_config(const std::vector<int16_t>& input) {
    // ALSA reads $XDG_CONFIG_HOME/alsa/asoundrc. The test runs with that variable pointing into its
    // folder (set from outside: a program's unix environment comes from the process that started
    // wine, not from the Windows environment that CreateProcess passes on).
    char xdg[MAX_PATH] = {};
    GetEnvironmentVariableA("XDG_CONFIG_HOME", xdg, sizeof xdg);
    ASSERT_EQ(std::string(xdg), args.work + "/xdg") << "run with XDG_CONFIG_HOME=" << args.work << "/xdg";
    CreateDirectoryA(dos(args.work + "/xdg").c_str(), nullptr);
    CreateDirectoryA(dos(args.work + "/xdg/alsa").c_str(), nullptr);
    std::ofstream conf(dos(args.work + "/xdg/alsa/asoundrc"));
    conf << "pcm.!default {\n  type asym\n"
         << "  playback.pcm { type file slave.pcm \"null\" file \"" << args.work << "/out.raw\" format \"raw\" }\n"
         << "  capture.pcm { type linear slave { pcm { type file slave.pcm \"null\" file \"/dev/null\" infile \""
         << args.work << "/in32.raw\" format \"raw\" } format S32_LE } }\n}\n";
    std::ofstream in(dos(args.work + "/in32.raw"), std::ios::binary);
    for (int16_t s : input) {
        const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(s)) << 16);
        in.write(reinterpret_cast<const char*>(&v), 4);
        in.write(reinterpret_cast<const char*>(&v), 4);
    }
    DeleteFileA(dos(args.work + "/out.raw").c_str());
}

int mode_number(const std::string& list) {
    std::istringstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(": ");
        if (colon != std::string::npos && line.substr(colon + 2) == mode_text) return std::stoi(line);
    }
    return -1;
}
}  // namespace

TEST(Program, ListsTheWaveDeviceAndItsModes) {
    write_alsa_config(guitar(rate));
    const Outcome r = run_program("--list");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0u);
    EXPECT_NE(r.out.find("Windows\n  0:  48.0 kHz, 32 bit, quadro\n"), std::string::npos) << r.out;
    EXPECT_GE(mode_number(r.out), 0) << r.out;
}

TEST(Program, PlaysTheDeviceInputThroughTheAmplifier) {
    const std::vector<int16_t> input = guitar(static_cast<size_t>(rate) * 8);
    write_alsa_config(input);
    const Outcome list = run_program("--list");
    const int mode = mode_number(list.out);
    ASSERT_GE(mode, 0) << list.out;
    const Outcome r = run_program("--device Windows --mode " + std::to_string(mode) + " -p \"Just Hard\"",
                                  [](HWND) { Sleep(3000); });
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(wine_errors(r.err), "");

    // What the device was given: the amplifier's two channels, 16-bit interleaved, loud and never
    // the same on both sides throughout (the stereo stages differ).
    const std::string raw = read_file(dos(args.work + "/out.raw"));
    const size_t frames = raw.size() / 4;
    std::vector<int16_t> rec(frames * 2);
    std::memcpy(rec.data(), raw.data(), frames * 4);
    size_t loud = 0, sides = 0;
    for (size_t i = 0; i < frames; ++i) {
        loud += std::abs(rec[2 * i]) > 1000;
        sides += rec[2 * i] != rec[2 * i + 1];
    }
    std::printf("recorded %zu frames, %zu loud, %zu with different sides\n", frames, loud, sides);
    EXPECT_GT(frames, static_cast<size_t>(rate));
    EXPECT_GT(loud, frames / 10);
    EXPECT_GT(sides, frames / 10);
}

namespace {
std::string settings_text() { return read_file(dos(args.work + "/appdata/Korvessa/settings.txt")); }

// The message box the program shows: its text, after which OK is pressed.
std::string answer_message_box(DWORD pid) {
    for (int i = 0; i < 300; ++i) {
        for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner != pid) continue;
            // Found while it is still being made, the box may not show its text yet: look again.
            char text[1024] = {};
            if (!IsWindowVisible(w) || !GetDlgItemTextA(w, 0xFFFF, text, sizeof text)) continue;
            PostMessageA(w, WM_COMMAND, IDOK, 0);
            return text;
        }
        Sleep(100);
    }
    return "";
}

// Starts the program, answers the one message box it shows and waits for it to end.
Outcome run_with_message_box(const std::string& arguments, std::string& box) {
    const std::string command = "\"" + dos(args.exe) + "\" " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    Outcome r;
    SetEnvironmentVariableA("APPDATA", dos(args.work + "/appdata").c_str());
    std::string line = command;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return r;
    box = answer_message_box(pi.dwProcessId);
    // A program that went on to its window is closed as a user closes it.
    for (int i = 0; i < 100 && WaitForSingleObject(pi.hProcess, 100) == WAIT_TIMEOUT; ++i)
        if (HWND w = FindWindowA("KorvessaStandalone", nullptr)) PostMessageA(w, WM_CLOSE, 0, 0);
    r.finished = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    if (!r.finished) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &r.status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

// The lines that differ; parameter values count as equal within one part in a million (a value
// restored through the host interface may come back in its last bit).
std::vector<std::string> changed_lines(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, m;
    std::vector<std::string> out;
    while (std::getline(x, l) && std::getline(y, m)) {
        const size_t eq = l.find('=');
        if (l == m) continue;
        if (l.rfind("param", 0) == 0 && eq != std::string::npos && m.compare(0, eq + 1, l, 0, eq + 1) == 0 &&
            std::fabs(std::stod(l.substr(eq + 1)) - std::stod(m.substr(eq + 1))) < 1e-6)
            continue;
        out.push_back(l + " -> " + m);
    }
    return out;
}
}  // namespace

TEST(Program, KeepsItsSettingsAndReactsToAClick) {
    write_alsa_config(guitar(rate));
    DeleteFileA(dos(args.work + "/appdata/Korvessa/settings.txt").c_str());
    Outcome r = run_program("--device Windows -p 0", [](HWND) { Sleep(500); });
    ASSERT_EQ(r.status, 0u) << r.err;
    const std::string before = settings_text();
    ASSERT_NE(before.find("device=Windows\nmode=0\n"), std::string::npos) << before;

    // A click on the limiter's state switch, posted to the editor inside the program's window.
    r = run_program("", [](HWND window) {
        HWND frame = GetWindow(window, GW_CHILD);
        HWND editor = frame ? GetWindow(frame, GW_CHILD) : nullptr;
        ASSERT_NE(editor, nullptr);
        Sleep(300);
        const LPARAM at = MAKELPARAM(41, 85);
        PostMessageA(editor, WM_MOUSEMOVE, 0, at);
        Sleep(100);
        PostMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(editor, WM_LBUTTONUP, 0, at);
        Sleep(300);
    });
    ASSERT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(wine_errors(r.err), "");
    const std::string clicked = settings_text();
    const std::vector<std::string> changes = changed_lines(before, clicked);
    // The switch itself and the preset bar's change mark.
    EXPECT_EQ(changes, (std::vector<std::string>{"param0=1 -> param0=0", "param44=0 -> param44=1"}));

    // The next start restores all of it: closing again keeps the file as it was.
    r = run_program("", [](HWND) { Sleep(300); });
    ASSERT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(settings_text(), clicked);
}

TEST(Program, SaysWhatIsWrongInAMessageBox) {
    write_alsa_config(guitar(rate));
    std::string box;
    const Outcome failing = run_with_message_box("--device Windows --mode 99", box);
    ASSERT_TRUE(failing.finished);
    EXPECT_EQ(failing.status, 1u);
    EXPECT_EQ(box, "The audio device \"Windows\" could not be opened: choosing mode 99: the device has 24 modes.");

    { std::ofstream(dos(args.work + "/appdata/Korvessa/settings.txt")) << "# Korvessa stand-alone settings 1\nmode=x\n"; }
    const Outcome damaged = run_with_message_box("--device Windows", box);
    ASSERT_TRUE(damaged.finished);
    EXPECT_EQ(damaged.status, 0u);
    EXPECT_NE(box.find("is damaged and was ignored: line 2: the mode is no number from 0 on."), std::string::npos) << box;
    EXPECT_EQ(settings_text().rfind("# Korvessa stand-alone settings 1\ndevice=Windows\n", 0), 0u);
}

// Through an ASIO driver nothing is left to timing: the driver plays the input period by period on
// its own thread and records what the program gave back, and that is the offline render, sample for
// sample, at the driver's buffer length and in its 32-bit samples.
TEST(Program, PlaysThroughAnAsioDriverAsTheOfflineRenderDoes) {
    constexpr int32_t size = 256, periods = 300;
    const std::vector<int16_t> input = guitar(static_cast<size_t>(size) * periods);
    {
        std::ofstream in(dos(args.work + "/asio_in.raw"), std::ios::binary);
        in.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size() * 2));
    }
    const std::string recorded = args.work + "/asio_out.raw";
    DeleteFileA(dos(recorded).c_str());
    DeleteFileA(dos(args.work + "/appdata/Korvessa/settings.txt").c_str());
    const zk_test_asio_driver live{"Korvessa Test Live", 40, {{"BufferSize", size}},
                                   {{"Rates", "48000"}, {"Input", dos(args.work + "/asio_in.raw")}, {"Record", dos(recorded)}}};
    ASSERT_TRUE(zk_register_test_asio(live, dos(args.driver)));
    const size_t expectedBytes = static_cast<size_t>(size) * periods * 2 * 4;
    const Outcome r = run_program("--device \"Korvessa Test Live\" --set 1=0.3", [&](HWND) {
        for (int i = 0; i < 300; ++i) {
            WIN32_FILE_ATTRIBUTE_DATA a{};
            if (GetFileAttributesExA(dos(recorded).c_str(), GetFileExInfoStandard, &a) && a.nFileSizeLow >= expectedBytes) break;
            Sleep(50);
        }
    });
    zk_unregister_test_asio(live);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(wine_errors(r.err), "");

    HMODULE dll = LoadLibraryA(args.dll.c_str());
    ASSERT_NE(dll, nullptr);
    auto entry = reinterpret_cast<vst_entry_fn>(reinterpret_cast<void*>(GetProcAddress(dll, "VSTPluginMain")));
    zk_vst_host offline;
    std::string error;
    ASSERT_TRUE(offline.create(entry, error)) << error;
    offline.start(48000.0f, size);
    offline.effect()->setParameter(offline.effect(), 1, 0.3f);
    std::vector<float> in(input.size());
    for (size_t i = 0; i < input.size(); ++i)
        in[i] = static_cast<float>(static_cast<long double>(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(input[i])) << 16)) / 2147483647.0L);
    std::vector<float> left, right;
    offline.render(in, left, right);
    offline.stop();
    auto sample = [](float x) {
        const long double c = x > 1.0f ? 1.0L : x < -1.0f ? -1.0L : x;
        return static_cast<int32_t>(c * 2147483647.0L);
    };
    const std::string raw = read_file(dos(recorded));
    ASSERT_GE(raw.size(), expectedBytes);
    std::vector<int32_t> rec(expectedBytes / 4);
    std::memcpy(rec.data(), raw.data(), expectedBytes);
    size_t differ = 0, loud = 0, first = SIZE_MAX;
    for (size_t i = 0; i < input.size(); ++i) {
        if (rec[2 * i] != sample(left[i]) || rec[2 * i + 1] != sample(right[i])) {
            ++differ;
            if (first == SIZE_MAX) first = i;
        }
        loud += std::abs(left[i]) > 0.03f;
    }
    EXPECT_EQ(differ, 0u) << "first differing frame " << first;
    EXPECT_GT(loud, input.size() / 10);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--exe=", 0) == 0) args.exe = a.substr(6);
        if (a.rfind("--dll=", 0) == 0) args.dll = a.substr(6);
        if (a.rfind("--work=", 0) == 0) args.work = a.substr(7);
        if (a.rfind("--driver=", 0) == 0) args.driver = a.substr(9);
    }
    return RUN_ALL_TESTS();
}
