// korvessa-live's window: a top-level X11 window of the editor's size, into which the plug-in's editor
// puts its own window as it does into a host's. Its own connection, used by the program's main thread.
#pragma once
#include <string>

class zk_x11_frame {
public:
    // Connects and maps a fixed-size window titled title; ok() tells whether that worked.
    zk_x11_frame(int width, int height, const std::string& title);
    ~zk_x11_frame();
    zk_x11_frame(const zk_x11_frame&) = delete;
    zk_x11_frame& operator=(const zk_x11_frame&) = delete;

    bool ok() const { return window_ != 0; }
    unsigned long window() const { return window_; }
    // The connection's descriptor, readable when events wait.
    int fd() const;
    // Reads what waits; true once the window manager has asked the window to close.
    bool closeRequested();

private:
    struct _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    unsigned long deleteAtom_ = 0;
    bool closing_ = false;
};
