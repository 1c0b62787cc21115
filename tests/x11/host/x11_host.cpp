// GoogleTest first: Xlib defines None, a name GoogleTest uses.
#include <gtest/gtest.h>

#include "x11_host.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

#include "ZK/gui/wid_pal.h"
#include "ZK/gui/wid_text.h"
#include "platform/headless/win_headless.h"
#include "platform/x11/win_x11.h"
#include "plugin/editor.h"
#include "plugin/entry.h"
#include "plugin/main_vst.h"

// Written by main from the command line before the tests run; x11_start and the test that saves a
// picture read it.
x11_host_options x11_host_args;

// XOpenDisplay(nullptr) takes the display from the DISPLAY variable. When it fails d stays null;
// the other methods use d unchecked, so a test asserts it first.
test_display::test_display() : d(XOpenDisplay(nullptr)) {}
test_display::~test_display() {
    if (d) XCloseDisplay(d);
}

Window test_display::makeParent(int width, int height) {
    const int screen = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, 0, WhitePixel(d, screen));
    // The events are selected before the window is mapped: a MapNotify sent earlier would be lost
    // and the loop below would wait forever.
    XSelectInput(d, w, StructureNotifyMask);
    XMapWindow(d, w);
    // No window manager runs on the test's server: the window is mapped as asked.
    for (XEvent e;;) {
        XWindowEvent(d, w, StructureNotifyMask, &e);
        if (e.type == MapNotify) break;
    }
    return w;
}

// XQueryTree allocates the list, which is copied and then freed here; a window without children
// gives a null list and an empty result.
std::vector<Window> test_display::children(Window w) {
    Window root, parent, *list = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (XQueryTree(d, w, &root, &parent, &list, &n)) out.assign(list, list + n);
    if (list) XFree(list);
    return out;
}

// Empty when XGetImage fails, otherwise width * height pixels row by row from the top. The
// comparing code treats a size mismatch as a difference.
std::vector<ZK_Pix_A32> test_display::read(Window w, int width, int height) {
    std::vector<ZK_Pix_A32> out;
    XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            auto channel = [&](unsigned long mask) {
                // The masks tell where a channel sits and how wide it is. 0xF800 gives shift 11
                // and 5 bits, so a full channel of 31 becomes 31 << 3 = 248; an 8-bit mask gives
                // the value unchanged.
                const int shift = __builtin_ctzl(mask), bits = __builtin_popcountl(mask);
                return static_cast<uint8_t>(((p & mask) >> shift) << (8 - bits));
            };
            out.push_back(ZK_Pix_A32{channel(image->blue_mask), channel(image->green_mask), channel(image->red_mask), 255});
        }
    XDestroyImage(image);
    return out;
}

void test_display::move(int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    // XSync returns once the server has handled the request. The editor's own reaction comes
    // later, so tests poll for it with x11_wait_for.
    XSync(d, False);
}

void test_display::button(bool down) {
    XTestFakeButtonEvent(d, 1, down ? True : False, CurrentTime);
    XSync(d, False);
}

bool x11_start(zk_vst_host& host, bool linked) {
    std::string error;
    // The condition groups as (linked || so.empty()): either one selects the entry point linked
    // into this program. A failure is recorded by EXPECT_TRUE without ending the test, so callers
    // assert the answer.
    const bool made = linked || x11_host_args.so.empty() ? host.create(&VSTPluginMain, error)
                                               : host.createFromLibrary(x11_host_args.so, error);
    EXPECT_TRUE(made) << error;
    if (!made) return false;
    host.start(44100.0f, 512);
    return true;
}

ZK_Win_X11* x11_linked_window(AEffect* e) {
    // These static casts check nothing: e must be an instance of the linked plug-in, as x11_start
    // makes with linked set. A window of another kind gives null through the dynamic_cast.
    auto* editor = static_cast<ZK_Main_Vst_Editor*>(static_cast<ZK_Main_Vst*>(vst_effect::of(e))->getEditor());
    return editor ? dynamic_cast<ZK_Win_X11*>(editor->window()) : nullptr;
}

x11_reference x11_headless_reference(const std::vector<x11_action>& actions, bool reopened) {
    x11_reference ref;
    zk_vst_host host;
    std::string error;
    // A failed creation leaves the reference empty, which callers notice by its pixel count or its
    // missing meters.
    if (!host.create(&VSTPluginMain, error)) return ref;
    host.start(44100.0f, 512);
    ZK_Application& app = static_cast<ZK_Main_Vst*>(vst_effect::of(host.effect()))->app;
    // The editor adapter only attaches and redraws: the same here, into a window in memory.
    ZK_Win_Headless win(app.editorWidth, app.editorHeight);
    app.attach(&win);
    win.redraw({0, 0, win.width, win.height});
    for (const x11_action& a : actions) {
        if (a.kind == x11_action::move) win.mouse({ZK_Mouse_Kind::move, a.x, a.y});
        if (a.kind == x11_action::down) win.mouse({ZK_Mouse_Kind::down, a.x, a.y});
        if (a.kind == x11_action::up) win.mouse({ZK_Mouse_Kind::up});
    }
    if (reopened) {
        app.detach();
        app.attach(&win);
        win.redraw({0, 0, win.width, win.height});
    }
    AEffect* e = host.effect();
    for (int i = 0; i < e->numParams; ++i) ref.params.push_back(e->getParameter(e, i));
    // Pixels and rectangles are copied out while the editor is still attached, because win and
    // host end with this function.
    ref.pixels.assign(win.screen.pixels, win.screen.pixels + static_cast<size_t>(win.width) * win.height);
    for (ZK_Wid* w : win.widgets.owners<ZK_Wid>()) {
        if (dynamic_cast<ZK_Wid_Text*>(w)) ref.texts.push_back(w->rect());
        if (dynamic_cast<ZK_Wid_Pal*>(w)) ref.meters.push_back(w->rect());
    }
    app.detach();
    host.stop();
    return ref;
}

// The condition is tried before the clock is read, so it runs at least once, and once more after a
// sleep that passes the deadline.
bool x11_wait_for(const std::function<bool()>& done, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int main(int argc, char** argv) {
    // GoogleTest takes its own flags out of argv first; the loop then picks up the two options of
    // this program and ignores other arguments.
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--so=", 0) == 0) x11_host_args.so = a.substr(5);
        if (a.rfind("--shot=", 0) == 0) x11_host_args.shot = a.substr(7);
    }
    return RUN_ALL_TESTS();
}
