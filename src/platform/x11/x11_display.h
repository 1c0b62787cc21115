// A connection of the editor's own to the X server, and the image through which composed pixels reach
// a window: a shared-memory segment (MIT-SHM) where the server offers it, plain XPutImage otherwise.
// Errors on this connection (a window the host destroyed before closing the editor, a segment a remote
// server cannot attach) are recorded here and never reach the process-wide handler, which belongs to
// the host. Used by one thread at a time.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "ZK/gui/pix.h"
#include "ZK/gui/rect.h"

class zk_x11_display {
public:
    // Connects to the display the environment names; ok() tells whether that worked.
    zk_x11_display();
    ~zk_x11_display();
    zk_x11_display(const zk_x11_display&) = delete;
    zk_x11_display& operator=(const zk_x11_display&) = delete;

    bool ok() const { return display_ != nullptr; }
    Display* display() const { return display_; }

    // Errors the server reported since the last call (it waits for the server first).
    int takeErrors();

    // The image that carries width x height pixels to a window of the default visual.
    bool makeImage(int32_t width, int32_t height);
    bool sharedMemory() const { return shm_; }
    // Converts a row of pixels into the image at (x, y).
    void store(int32_t x, int32_t y, const ZK_Pix_A32* pixels, int32_t count);
    // Puts the image's rectangles on the window and waits until the server has them (so the image can
    // be written again).
    void put(Window window, GC gc, const std::vector<ZK_Rect>& rects);

    // For the connection's error hook, which runs inside Xlib calls on the thread that uses it.
    void noteError() { errors_.fetch_add(1); }

private:
    void dropImage();

    Display* display_ = nullptr;
    std::atomic<int> errors_{0};
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shm_ = false;
    bool directCopy_ = false;  // the visual stores pixels as ZK_Pix_A32 does (blue, green, red, x)
    int shift_[3] = {};        // blue, green, red: where each goes in a pixel of another visual
    int bits_[3] = {};
};
