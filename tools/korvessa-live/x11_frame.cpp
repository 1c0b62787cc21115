/*
 * Opens an X11 connection and a fixed-size top-level window, then watches for its closing. The
 * constructor does all the setup, fd gives the connection to poll on, and closeRequested reads the
 * queued events. Without a display the other methods find display_ null and do nothing.
 */
#include "x11_frame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

zk_x11_frame::zk_x11_frame(int width, int height, const std::string& title) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, BlackPixel(display_, screen), BlackPixel(display_, screen));
    XStoreName(display_, window_, title.c_str());
    XClassHint cls{const_cast<char*>("korvessa-live"), const_cast<char*>("Korvessa")};
    XSetClassHint(display_, window_, &cls);
    // The editor has one size: the window manager offers no resizing.
    XSizeHints size{};
    size.flags = PMinSize | PMaxSize;
    size.min_width = size.max_width = width;
    size.min_height = size.max_height = height;
    XSetWMNormalHints(display_, window_, &size);
    Atom del = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    deleteAtom_ = del;
    // With this protocol set, the window manager's close button sends a ClientMessage instead of
    // cutting the connection.
    XSetWMProtocols(display_, window_, &del, 1);
    XSelectInput(display_, window_, StructureNotifyMask);
    XMapWindow(display_, window_);
    XSync(display_, False);
}

zk_x11_frame::~zk_x11_frame() {
    if (!display_) return;
    if (window_) XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

int zk_x11_frame::fd() const { return display_ ? ConnectionNumber(display_) : -1; }

bool zk_x11_frame::closeRequested() {
    // XNextEvent blocks on an empty queue, hence the XPending test. closing_ is never reset, so
    // later calls keep answering true.
    while (display_ && XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == ClientMessage && static_cast<unsigned long>(e.xclient.data.l[0]) == deleteAtom_) closing_ = true;
        if (e.type == DestroyNotify) closing_ = true;
    }
    return closing_;
}
