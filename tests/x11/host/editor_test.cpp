// The plug-in's editor in X11 windows of a host of ours, under an X server of the test's own: opened in
// a parent window, driven by XTest as a person drives it, read back with XGetImage and compared with
// the headless editor after the same actions.
// GoogleTest first: Xlib defines None, a name GoogleTest uses.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/common/png_write.h"
#include "platform/x11/win_x11.h"
#include "win32/reference.h"
#include "x11_host.h"

namespace zr = zk_ref;

namespace {

constexpr int editor_width = 858, editor_height = 280;

// The knob dragged upwards, then the first section's switch pressed: the Windows editor test's actions.
const std::vector<x11_action> actions = {
    {x11_action::move, zr::knobX, zr::knobY},     {x11_action::down, zr::knobX, zr::knobY},
    {x11_action::move, zr::knobX, zr::dragY},     {x11_action::up, zr::knobX, zr::dragY},
    {x11_action::move, zr::buttonX, zr::buttonY}, {x11_action::down, zr::buttonX, zr::buttonY},
    {x11_action::up, zr::buttonX, zr::buttonY},
};

void perform(test_display& x, const std::vector<x11_action>& list) {
    for (const x11_action& a : list) {
        if (a.kind == x11_action::move) x.move(a.x, a.y);
        else x.button(a.kind == x11_action::down);
    }
}

std::vector<float> params_of(AEffect* e) {
    std::vector<float> v;
    for (int i = 0; i < e->numParams; ++i) v.push_back(e->getParameter(e, i));
    return v;
}

// Pixels that differ by more than 1 in a colour channel: 1 is paint history (a few background cells
// are not opaque and blend over what the back buffer held), as in the Windows editor test.
size_t differing(const std::vector<ZK_Pix_A32>& a, const std::vector<ZK_Pix_A32>& b, const ZK_Rect& within,
                 int* firstX = nullptr, int* firstY = nullptr) {
    if (a.size() != b.size()) return a.size() + b.size();
    size_t n = 0;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) {
            const ZK_Pix_A32 p = a[static_cast<size_t>(y) * editor_width + x], q = b[static_cast<size_t>(y) * editor_width + x];
            if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1) {
                if (!n && firstX) *firstX = x, *firstY = y;
                ++n;
            }
        }
    return n;
}

void save_shot(const std::vector<ZK_Pix_A32>& shown) {
    if (x11_host_args.shot.empty()) return;
    struct view : ZK_Pic_Base<ZK_Pix_A32> {
        explicit view(const std::vector<ZK_Pix_A32>& p) { adopt(const_cast<ZK_Pix_A32*>(p.data()), editor_width, editor_height); }
    };
    EXPECT_TRUE(zk_write_png(view(shown), x11_host_args.shot.c_str())) << x11_host_args.shot;
}

// Entries of a /proc directory of this process: its open descriptors, its threads.
int entries(const char* path) {
    int n = 0;
    if (DIR* dir = opendir(path)) {
        while (readdir(dir)) ++n;
        closedir(dir);
    }
    return n;
}
int open_descriptors() { return entries("/proc/self/fd"); }
int threads() { return entries("/proc/self/task"); }

TEST(Editor, OpensInTheHostWindowAndFollowsThePointer) {
    const x11_reference ref = x11_headless_reference(actions);
    ASSERT_EQ(ref.pixels.size(), static_cast<size_t>(editor_width) * editor_height);
    test_display x;
    ASSERT_NE(x.d, nullptr) << "no display: run under tests/x11/host/with_xvfb.sh";
    zk_vst_host host;
    ASSERT_TRUE(x11_start(host));
    AEffect* e = host.effect();
    ASSERT_TRUE(e->flags & effFlagsHasEditor);
    ERect* rect = nullptr;
    ASSERT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, editor_width);
    EXPECT_EQ(rect->bottom - rect->top, editor_height);

    const Window parent = x.makeParent();
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    XWindowAttributes pa;
    XGetWindowAttributes(x.d, parent, &pa);
    EXPECT_EQ(pa.width, editor_width) << "the host's window takes the editor's size";
    EXPECT_EQ(pa.height, editor_height);
    const std::vector<Window> kids = x.children(parent);
    ASSERT_EQ(kids.size(), 1u) << "the editor is one child window of the host's";
    const Window child = kids[0];
    XWindowAttributes ca;
    XGetWindowAttributes(x.d, child, &ca);
    EXPECT_EQ(ca.x, 0);
    EXPECT_EQ(ca.y, 0);
    EXPECT_EQ(ca.width, editor_width);
    EXPECT_EQ(ca.height, editor_height);
    EXPECT_EQ(ca.map_state, IsViewable);

    perform(x, actions);
    EXPECT_TRUE(x11_wait_for([&] { return params_of(e) == ref.params; })) << "the knob and the switch reached the parameters";
    EXPECT_EQ(params_of(e), ref.params);
    EXPECT_NE(ref.params[1], 0.0f);

    // The screen against the headless window, every pixel, the texts included (FreeType draws them
    // in both, from the same font).
    std::vector<ZK_Pix_A32> shown;
    const ZK_Rect all{0, 0, editor_width, editor_height};
    x11_wait_for([&] {
        shown = x.read(child, editor_width, editor_height);
        return differing(shown, ref.pixels, all) == 0;
    });
    save_shot(shown);
    int fx = -1, fy = -1;
    EXPECT_EQ(differing(shown, ref.pixels, all, &fx, &fy), 0u) << "first at " << fx << "," << fy;

    host.dispatch(effEditIdle);  // hosts that call it: nothing changes
    host.dispatch(effEditClose);
    EXPECT_TRUE(x.children(parent).empty()) << "closing takes the child window away";
    // Open again: the same values, a new child window, nothing highlighted until the pointer moves.
    const x11_reference reopened = x11_headless_reference(actions, true);
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    ASSERT_EQ(x.children(parent).size(), 1u);
    x11_wait_for([&] {
        shown = x.read(x.children(parent)[0], editor_width, editor_height);
        return differing(shown, reopened.pixels, all) == 0;
    });
    EXPECT_EQ(differing(shown, reopened.pixels, all), 0u) << "reopened, it shows what it showed";
    host.dispatch(effEditClose);
    host.stop();
    XDestroyWindow(x.d, parent);
}

TEST(Editor, MetersMoveWhileAnotherThreadProcessesAudio) {
    const x11_reference ref = x11_headless_reference({});
    ASSERT_FALSE(ref.meters.empty());
    test_display x;
    ASSERT_NE(x.d, nullptr);
    zk_vst_host host;
    ASSERT_TRUE(x11_start(host));
    AEffect* e = host.effect();
    const Window parent = x.makeParent();
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    const Window child = x.children(parent).at(0);
    std::vector<ZK_Pix_A32> silent;
    // Before any audio the meters are unlit, as in the headless editor.
    x11_wait_for([&] {
        silent = x.read(child, editor_width, editor_height);
        return differing(silent, ref.pixels, {0, 0, editor_width, editor_height}) == 0;
    });
    ASSERT_EQ(differing(silent, ref.pixels, {0, 0, editor_width, editor_height}), 0u);

    // The host's audio thread: a loud 220 Hz tone in blocks of 256, as long as the test looks.
    std::atomic<bool> playing{true};
    std::thread audio([&] {
        std::vector<float> in(256), l(256), r(256);
        float* ins[] = {in.data()};
        float* outs[] = {l.data(), r.data()};
        double phase = 0.0;
        while (playing.load()) {
            for (float& s : in) {
                s = static_cast<float>(0.9 * std::sin(phase));
                phase += 2.0 * M_PI * 220.0 / 44100.0;
            }
            e->processReplacing(e, ins, outs, 256);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    size_t lit = 0;
    x11_wait_for([&] {
        const std::vector<ZK_Pix_A32> now = x.read(child, editor_width, editor_height);
        lit = 0;
        for (const ZK_Rect& m : ref.meters) lit += differing(now, silent, m) ? 1 : 0;
        return lit >= 3;
    });
    playing.store(false);
    audio.join();
    EXPECT_GE(lit, 3u) << "the level meters show the tone on the screen";
    host.dispatch(effEditClose);
    host.stop();
    XDestroyWindow(x.d, parent);
}

TEST(Editor, TwoEditorsOpenAtOnceAndReopenAHundredTimes) {
    test_display x;
    ASSERT_NE(x.d, nullptr);
    zk_vst_host a, b;
    ASSERT_TRUE(x11_start(a));
    ASSERT_TRUE(x11_start(b));
    const Window pa = x.makeParent(), pb = x.makeParent();
    ASSERT_EQ(b.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(pb)), 1);
    // Warm up once, so that what Xlib and the libraries allocate once per process is there already.
    ASSERT_EQ(a.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(pa)), 1);
    a.dispatch(effEditClose);
    const int fds = open_descriptors(), tasks = threads();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(pa)), 1) << "cycle " << i;
        ASSERT_EQ(x.children(pa).size(), 1u) << "cycle " << i;
        a.dispatch(effEditClose);
        ASSERT_TRUE(x.children(pa).empty()) << "cycle " << i;
    }
    EXPECT_EQ(open_descriptors(), fds) << "no connection, descriptor or segment stays behind";
    EXPECT_EQ(threads(), tasks) << "every window's thread has ended";
    EXPECT_EQ(x.children(pb).size(), 1u) << "the other editor stayed open throughout";

    // Both open: a press on one changes only its own instance.
    ASSERT_EQ(a.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(pa)), 1);
    XMoveWindow(x.d, pb, 0, 300);
    XSync(x.d, False);
    const std::vector<float> before = params_of(b.effect());
    const float switchBefore = a.effect()->getParameter(a.effect(), 0);
    perform(x, {{x11_action::move, zr::buttonX, zr::buttonY}, {x11_action::down, zr::buttonX, zr::buttonY},
                {x11_action::up, zr::buttonX, zr::buttonY}});
    EXPECT_TRUE(x11_wait_for([&] { return a.effect()->getParameter(a.effect(), 0) != switchBefore; }));
    EXPECT_EQ(params_of(b.effect()), before);
    perform(x, {{x11_action::move, zr::buttonX, 300 + zr::buttonY}, {x11_action::down, zr::buttonX, 300 + zr::buttonY},
                {x11_action::up, zr::buttonX, 300 + zr::buttonY}});
    EXPECT_TRUE(x11_wait_for([&] { return b.effect()->getParameter(b.effect(), 0) != before[0]; }));
    a.dispatch(effEditClose);
    b.dispatch(effEditClose);
    a.stop();
    b.stop();
    XDestroyWindow(x.d, pa);
    XDestroyWindow(x.d, pb);
}

TEST(Editor, AHostThatDestroysItsWindowFirstOrClosesTheEffectWithTheEditorOpen) {
    test_display x;
    ASSERT_NE(x.d, nullptr);
    zk_vst_host host;
    ASSERT_TRUE(x11_start(host));
    Window parent = x.makeParent();
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    // The child window goes with its parent; the editor's own connection only sees errors, which
    // never reach the process's handler (that would end the process).
    XDestroyWindow(x.d, parent);
    XSync(x.d, False);
    host.dispatch(effEditClose);
    parent = x.makeParent();
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    EXPECT_EQ(x.children(parent).size(), 1u);
    // A parent that does not exist: the editor cannot open.
    host.dispatch(effEditClose);
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(0x7FFFFF)), 0);
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    host.stop();  // effClose with the editor open
    EXPECT_TRUE(x.children(parent).empty());
    XDestroyWindow(x.d, parent);
}

// The linked plug-in's window object, whichever plug-in the other tests load.
TEST(Editor, PixelsGoThroughSharedMemoryWhereTheServerOffersIt) {
    test_display x;
    ASSERT_NE(x.d, nullptr);
    int opcode, event, error;
    const bool offered = XQueryExtension(x.d, "MIT-SHM", &opcode, &event, &error);
    zk_vst_host host;
    ASSERT_TRUE(x11_start(host, true));
    const Window parent = x.makeParent();
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    ZK_Win_X11* w = x11_linked_window(host.effect());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sharedMemory(), offered);
    EXPECT_EQ(w->xWindow(), x.children(parent).at(0));
    host.dispatch(effEditClose);
    host.stop();
    XDestroyWindow(x.d, parent);
}

// The program the preset bar shows, as the host reads it from the program parameter.
constexpr int program_parameter = 43;
int program_of(AEffect* e) {
    return static_cast<int>(std::floor(e->getParameter(e, program_parameter) * zr::programs));
}

// Clicks on the "next" button, queued on the server at once.
void click_next(test_display& x, int clicks) {
    XTestFakeMotionEvent(x.d, DefaultScreen(x.d), zr::nextX, zr::nextY, CurrentTime);
    for (int i = 0; i < clicks; ++i) {
        XTestFakeButtonEvent(x.d, 1, True, CurrentTime);
        XTestFakeButtonEvent(x.d, 1, False, CurrentTime);
    }
    XSync(x.d, False);
}

TEST(Editor, ClosingDropsTheClicksStillQueued) {
    test_display x;
    ASSERT_NE(x.d, nullptr);
    zk_vst_host host;
    ASSERT_TRUE(x11_start(host, true));
    AEffect* e = host.effect();
    const Window parent = x.makeParent();
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    ZK_Win_X11* w = x11_linked_window(e);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(program_of(e), 0);
    click_next(x, 1);
    ASSERT_TRUE(x11_wait_for([&] { return program_of(e) == 1; })) << "a click on next loads the next program";

    // The window's thread is held in its first paint (the test has the lock) while a burst of clicks
    // queues behind it, and the host closes the editor meanwhile.
    constexpr int burst = 8;
    std::thread closing;
    {
        std::lock_guard hold(w->paintLock());
        click_next(x, burst);
        closing = std::thread([&] { host.dispatch(effEditClose); });
        EXPECT_TRUE(x11_wait_for([&] { return w->stopping(); }));
    }
    closing.join();
    EXPECT_FALSE(w->isOpen());
    EXPECT_LE(program_of(e), 2) << "at most the click in hand acts: the queued ones are dropped";

    // A press dropped without its release leaves nothing behind: open again, the button works.
    const int shown = program_of(e);
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    click_next(x, 1);
    EXPECT_TRUE(x11_wait_for([&] { return program_of(e) == shown + 1; }));
    host.dispatch(effEditClose);
    host.stop();
    XDestroyWindow(x.d, parent);
}

}  // namespace
