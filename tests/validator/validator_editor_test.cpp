// One instance as a host with an automation thread and an open editor drives it: the audio thread
// processes and changes the rate between blocks, a second thread sends parameter values (NaN, below 0
// and above 1 among them) and reads them back, a third runs the editor in a window of the host's and
// steps through the factory programs and loads a preset file with the preset bar's own buttons (the
// file dialog is a program of the test's own, found first on the path as a desktop's would be). The
// audio thread must see finite output and never allocate or wait; every value read back is a
// normalized one.
// GoogleTest first: Xlib defines None, a name GoogleTest uses.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

#include "validator_signals.h"

namespace {
using namespace validator;

// The preset bar's buttons, by their centres in the editor (whose top left is the parent window's, at
// the screen's origin).
constexpr int last_x = 473, next_x = 703, load_x = 780, save_x = 820, buttons_y = 33;
constexpr int32_t preset_bytes = 212;

// A file dialog program that answers one path to every question and counts the questions.
class answering_dialog {
public:
    answering_dialog()
        : dir_(std::filesystem::temp_directory_path() / ("korvessa_validator_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        const std::filesystem::path program = dir_ / "zenity";
        std::ofstream(program) << "#!/bin/sh\necho \"$1\" >> '" << log().string() << "'\nprintf '%s' '"
                               << preset().string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        saved_ = path ? path : "";
        setenv("PATH", (dir_.string() + ":" + saved_).c_str(), 1);
    }
    ~answering_dialog() {
        setenv("PATH", saved_.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    answering_dialog(const answering_dialog&) = delete;
    answering_dialog& operator=(const answering_dialog&) = delete;

    std::filesystem::path preset() const { return dir_ / "validator.ruxa"; }
    std::filesystem::path log() const { return dir_ / "questions"; }
    // The file questions asked, and the messages shown (a load or save that failed).
    int questions() const { return count(true); }
    int messages() const { return count(false); }
    bool presetSaved() const {
        std::error_code e;
        return std::filesystem::file_size(preset(), e) == preset_bytes && !e;
    }

private:
    int count(bool files) const {
        std::ifstream in(log());
        int n = 0;
        for (std::string line; std::getline(in, line);) n += (line == "--file-selection") == files;
        return n;
    }

    std::filesystem::path dir_;
    std::string saved_;
};

// The host's side of the editor: a display connection of its own and a parent window at the origin.
class host_window {
public:
    host_window() : display_(XOpenDisplay(nullptr)) {}
    ~host_window() {
        if (!display_) return;
        if (parent_) XDestroyWindow(display_, parent_);
        XCloseDisplay(display_);
    }
    host_window(const host_window&) = delete;
    host_window& operator=(const host_window&) = delete;

    bool connected() const { return display_ != nullptr; }

    // Mapped and on the screen when this returns (no window manager runs on the test's server).
    Window open(int width, int height) {
        const int screen = DefaultScreen(display_);
        parent_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0, 0, BlackPixel(display_, screen));
        XSelectInput(display_, parent_, StructureNotifyMask);
        XMapWindow(display_, parent_);
        for (XEvent e;;) {
            XWindowEvent(display_, parent_, StructureNotifyMask, &e);
            if (e.type == MapNotify) break;
        }
        return parent_;
    }

    void click(int x, int y) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }

private:
    Display* display_;
    Window parent_ = 0;
};

// The factory program the preset bar shows, as the host reads it.
int32_t program_of(AEffect* e) {
    return static_cast<int32_t>(std::floor(e->getParameter(e, program_parameter) * program_count));
}

// A host parameter, but not the program number: the preset bar's buttons drive that one here, and each
// load is told by it.
int32_t any_but_the_program(const AEffect* e, std::mt19937& rng) {
    const int32_t index = std::uniform_int_distribution<int32_t>(0, e->numParams - 2)(rng);
    return index < program_parameter ? index : index + 1;
}

// What the editor's thread saw.
struct editor_outcome {
    bool connected = false, opened = false, firstLoad = false, saved = false;
};

TEST(ValidatorEditor, ParametersProgramAndPresetLoadsAndTheEditorWhileProcessing) {
    answering_dialog dialog;
    validator_instance plugin(512);
    ASSERT_TRUE(plugin.made()) << plugin.error();
    AEffect* e = plugin.effect();
    plugin.start(44100.0f, 512);

    std::atomic<bool> ready{false}, done{false};
    std::atomic<int> loads{0}, fileLoads{0};  // program changes and preset files loaded while processing
    editor_outcome editor;
    std::thread gui([&] {
        host_window host;
        editor.connected = host.connected();
        if (editor.connected) {
            ERect* rect = nullptr;
            plugin.dispatch(effEditGetRect, 0, 0, &rect);
            const Window parent = host.open(rect ? rect->right - rect->left : 858, rect ? rect->bottom - rect->top : 280);
            editor.opened = plugin.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)) == 1;
        }
        // Polls the editor until done answers true (its own thread acts on the clicks).
        auto until = [&](const std::function<bool()>& done) {
            for (int tries = 0; tries < 2000; ++tries) {
                plugin.dispatch(effEditIdle);
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return false;
        };
        if (editor.opened) {
            // One load and one save first, alone, to know that the clicks reach the editor's buttons.
            host.click(next_x, buttons_y);
            editor.firstLoad = until([&] { return program_of(e) == 1; });
            host.click(save_x, buttons_y);
            editor.saved = until([&] { return dialog.questions() == 1 && dialog.presetSaved(); });
        }
        ready = true;
        // Then, while the audio thread runs: "next" or "last", every third click "load" (the saved file
        // holds program 1), each click once the editor has acted on the one before, as a user clicks.
        int32_t step = +1;
        for (int click = 0; editor.firstLoad && editor.saved && !done; ++click) {
            const int32_t shown = program_of(e);
            if (shown <= 0) step = +1;
            if (shown >= program_count - 1) step = -1;
            const int asked = dialog.questions();
            if (click % 3 == 2) {
                host.click(load_x, buttons_y);
                auto loaded = [&] { return dialog.questions() > asked && program_of(e) == 1; };
                if (until([&] { return done || loaded(); }) && loaded()) fileLoads.fetch_add(1);
            } else {
                host.click(step > 0 ? next_x : last_x, buttons_y);
                auto stepped = [&] { return program_of(e) == shown + step; };
                if (until([&] { return done || stepped(); }) && stepped()) loads.fetch_add(1);
            }
        }
        if (editor.opened) plugin.dispatch(effEditClose);
    });

    std::atomic<int64_t> sent{0}, badAnswers{0};
    std::thread automation([&] {
        std::mt19937 rng(7);
        while (!ready) std::this_thread::yield();
        const std::vector<float>& values = parameter_values();
        while (!done) {
            const int32_t index = any_but_the_program(e, rng);
            const size_t pick = std::uniform_int_distribution<size_t>(0, values.size())(rng);
            const float value = pick < values.size() ? values[pick] : std::uniform_real_distribution<float>(0, 1)(rng);
            e->setParameter(e, index, value);
            const float answer = e->getParameter(e, index);
            if (!(answer >= 0.0f && answer <= 1.0f)) badAnswers.fetch_add(1);
            sent.fetch_add(1);
        }
    });

    // The audio thread: at least a few hundred blocks, and until the editor has loaded a few programs and
    // preset files.
    const float rates[] = {44100.0f, 96000.0f, 8000.0f, 48000.0f, 384000.0f, 22050.0f};
    std::mt19937 rng(8);
    std::vector<float> scratch;
    block_report report;
    thread_probe_counts fromAudio;
    while (!ready) std::this_thread::yield();
    int64_t calls = 0;
    const bool clicking = editor.firstLoad && editor.saved;
    for (; calls < 300 || (clicking && (loads.load() < 4 || fileLoads.load() < 2) && calls < 400000); ++calls) {
        if (calls % 50 == 49) plugin.restart(rates[(calls / 50) % 6]);
        stream(plugin, input_kinds()[9], 1, [&] { return std::uniform_int_distribution<int32_t>(0, 512)(rng); }, rng,
               report, scratch);
        // Hosts also send values from the audio thread, between blocks: the same rules hold there.
        if (calls % 10 == 0) {
            const int32_t index = any_but_the_program(e, rng);
            const float value = std::uniform_real_distribution<float>(-0.5f, 1.5f)(rng);
            thread_probe::arm();
            e->setParameter(e, index, value);
            const thread_probe_counts seen = thread_probe::disarm();
            fromAudio.allocations += seen.allocations;
            fromAudio.waits += seen.waits;
            if (!fromAudio.firstWait) fromAudio.firstWait = seen.firstWait;
        }
        // A device's audio thread waits for the next period between blocks (outside the probe's count):
        // the other threads get their turn on a small machine.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    done = true;
    gui.join();
    automation.join();

    ASSERT_TRUE(editor.connected) << "no X server: run under tests/x11/host/with_xvfb.sh";
    EXPECT_TRUE(editor.opened);
    EXPECT_TRUE(editor.firstLoad) << "a click on the next button loaded no program";
    EXPECT_TRUE(editor.saved) << "a click on the save button wrote no preset file";
    EXPECT_GE(loads.load(), 4) << "program loads while the audio thread ran, in " << calls << " calls";
    EXPECT_GE(fileLoads.load(), 2) << "preset files loaded while the audio thread ran, in " << calls << " calls";
    EXPECT_EQ(dialog.messages(), 0) << "a preset load or save failed";
    EXPECT_GT(sent.load(), 0);
    EXPECT_EQ(badAnswers.load(), 0) << "of " << sent.load() << " values read back";
    EXPECT_TRUE(report.clean()) << report.describe();
    EXPECT_EQ(fromAudio.allocations, 0) << "setParameter on the audio thread";
    EXPECT_EQ(fromAudio.waits, 0) << "setParameter on the audio thread: " << (fromAudio.firstWait ? fromAudio.firstWait : "");
}

}  // namespace
