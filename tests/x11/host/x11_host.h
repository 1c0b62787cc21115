// The X11 test host: a display connection of its own (the host's side), parent windows as a host makes
// them, the pointer moved and pressed with XTest, windows read back with XGetImage. The instance under
// test comes from the Linux plug-in itself (--so=PATH) or, in the sanitizer builds that make no .so,
// from the plug-in linked in.
#pragma once
#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "ZK/gui/pix.h"
#include "ZK/gui/rect.h"
#include "vst_host.h"

class ZK_Win_X11;

struct x11_host_options {
    std::string so;    // the plug-in to load; empty: the linked one
    std::string shot;  // --shot=FILE.png: the editor test also saves what the screen showed
};
extern x11_host_options x11_host_args;

class test_display {
public:
    test_display();
    ~test_display();
    test_display(const test_display&) = delete;
    test_display& operator=(const test_display&) = delete;

    Display* d = nullptr;

    // A host's editor window: top-level at (0, 0), mapped and on screen when this returns.
    Window makeParent(int width = 100, int height = 100);
    // The children of a window (the editor puts exactly one into its parent).
    std::vector<Window> children(Window w);
    // The window's pixels as the screen shows them (alpha 255).
    std::vector<ZK_Pix_A32> read(Window w, int width, int height);
    // The pointer, in root coordinates (the parent windows sit at the origin).
    void move(int x, int y);
    void button(bool down);
};

// The instance under test (or the linked plug-in's, when linked is set), started at 44.1 kHz with
// blocks of 512.
bool x11_start(zk_vst_host& host, bool linked = false);
// The X11 window object of an instance of the linked plug-in.
ZK_Win_X11* x11_linked_window(AEffect* e);

// What the editor looks like in the headless window after the same actions, with the parameters that
// they leave and where the text widgets and the meters are.
struct x11_reference {
    std::vector<float> params;
    std::vector<ZK_Pix_A32> pixels;
    std::vector<ZK_Rect> texts, meters;
};
struct x11_action {
    enum { move, down, up } kind;
    int x = 0, y = 0;
};
// reopened: then closed and opened again (which forgets the highlighted widget).
x11_reference x11_headless_reference(const std::vector<x11_action>& actions, bool reopened = false);

// Polls until done answers true or the time runs out (the editor's thread handles what the server
// delivers on its own schedule); answers the last result.
bool x11_wait_for(const std::function<bool()>& done, int ms = 10000);
