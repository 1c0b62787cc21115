// korvessa-live with a display (run under tests/x11/host/with_xvfb.sh): its window holds the editor,
// and a click on a switch, posted with XTest as a person would click, changes the sound the JACK
// client records.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "jack_rig.h"
#include "jack_test_support.h"
#include "win32/reference.h"
#include "x_windows.h"

namespace {

// The offline render of program 9 is the reference: the recording must equal it until the click
// and differ afterwards, so the first differing frame marks when the click took effect.
TEST(LiveWindow, APostedClickOnASwitchChangesTheSound) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "no display: run under tests/x11/host/with_xvfb.sh";
    jack_server server(jack_rate, jack_period);
    ASSERT_TRUE(server.running()) << "jackd did not start: " << server.errors();
    const std::vector<float> signal = demo_signal(2);
    jack_player_recorder t(server.name(), signal.size());
    ASSERT_TRUE(t.ok());
    live_process live({"--input", t.outPort(), "--output", t.inPort(0) + "," + t.inPort(1), "-p", "9"},
                      {"JACK_DEFAULT_SERVER=" + server.name(), "XDG_CONFIG_HOME=" + scratch_dir()});
    ASSERT_TRUE(wait_until([&] { return t.connected(); }, 10000)) << live.errors();
    Window w = 0;
    // find_window gives 0 until the title appears, and the && then keeps children from querying
    // window 0; w holds the match for the steps below.
    ASSERT_TRUE(wait_until([&] { return (w = find_window(d, "Korvessa Emulation - JACK")) && children(d, w) == 1; }, 10000))
        << "the window with the editor in it";
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    EXPECT_EQ(a.width, 858);
    EXPECT_EQ(a.height, 280);

    t.play(signal, t.startSoon());
    // The signal is four seconds, 192000 frames, so the click waits until 48000 of them, one
    // second, are recorded.
    ASSERT_TRUE(wait_until([&] { return t.recorded() >= signal.size() / 4; }, 20000));
    // The first section's switch (the limiter): off.
    int x, y;
    Window child;
    // XTest moves the pointer in root window coordinates, so the switch's place inside the window
    // is translated first.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), zk_ref::buttonX, zk_ref::buttonY, &x, &y, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    // Pushes the queued requests out to the server; without it they could sit in Xlib's buffer
    // while the test waits on the recording.
    XSync(d, False);
    ASSERT_TRUE(wait_until([&] { return t.recorded() >= signal.size(); }, 20000));
    live.interrupt();
    EXPECT_EQ(live.wait(10000), 0) << live.errors();
    XCloseDisplay(d);

    std::vector<float> left, right;
    render_offline(9, false, signal, left, right);
    // first stays at signal.size() when nothing differs, so a click without effect fails the upper
    // bound below.
    size_t first = signal.size(), after = 0;
    for (size_t i = 0; i < signal.size(); ++i)
        if (t.left()[i] != left[i]) {
            first = std::min(first, i);
            ++after;
        }
    EXPECT_GE(first, signal.size() / 4) << "until the click the sound is program 9's";
    EXPECT_LT(first, signal.size() / 2) << "the click changed it within a quarter of a second or so";
    EXPECT_GT(after, signal.size() / 4) << "and it stays changed";
}

}  // namespace
