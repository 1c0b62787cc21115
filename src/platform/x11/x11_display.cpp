#include "platform/x11/x11_display.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

// The per-connection error hooks are declared in the library's internal header (extensions use them
// too), which defines min and max as macros: last, and the macros gone.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {
// Which of our objects a connection belongs to, for the hooks, which are given only the Display.
std::mutex registry_lock;
std::vector<std::pair<Display*, zk_x11_display*>> registry;

zk_x11_display* owner_of(Display* d) {
    std::lock_guard lock(registry_lock);
    for (const auto& [display, owner] : registry)
        if (display == d) return owner;
    return nullptr;
}

// Every error code of this connection comes here instead of the process-wide handler: recorded,
// never fatal. Returning False drops it.
Bool record_error(Display* d, XErrorEvent*, xError*) {
    if (zk_x11_display* owner = owner_of(d)) owner->noteError();
    return False;
}

int lowest_bit(unsigned long mask) { return mask ? __builtin_ctzl(mask) : 0; }
int bit_count(unsigned long mask) { return __builtin_popcountl(mask); }
}  // namespace

zk_x11_display::zk_x11_display() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    {
        std::lock_guard lock(registry_lock);
        registry.emplace_back(display_, this);
    }
    // A server that goes away is fatal as it is for the host: Xlib's process-wide I/O error handler,
    // which is the host's, ends the process before any handler of this connection could run.
    for (int code = 1; code < 256; ++code) XESetWireToError(display_, code, record_error);
}

zk_x11_display::~zk_x11_display() {
    if (!display_) return;
    dropImage();
    XCloseDisplay(display_);
    std::lock_guard lock(registry_lock);
    registry.erase(std::remove_if(registry.begin(), registry.end(), [&](const auto& e) { return e.second == this; }),
                   registry.end());
}

int zk_x11_display::takeErrors() {
    XSync(display_, False);
    return errors_.exchange(0);
}

bool zk_x11_display::makeImage(int32_t width, int32_t height) {
    dropImage();
    const int screen = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen);
    const int depth = DefaultDepth(display_, screen);
    if (XShmQueryExtension(display_)) {
        image_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image_) {
            segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
            void* at = segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
            if (at != reinterpret_cast<void*>(-1)) {
                segment_.shmaddr = image_->data = static_cast<char*>(at);
                segment_.readOnly = False;
                takeErrors();
                // A server on another machine cannot attach: it answers with an error.
                shm_ = XShmAttach(display_, &segment_) && takeErrors() == 0;
                if (!shm_) shmdt(at);
            }
            // Removed now: the segment goes when both sides have detached, whatever happens to us.
            if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
            if (!shm_) {
                image_->data = nullptr;
                XDestroyImage(image_);
                image_ = nullptr;
            }
        }
    }
    if (!image_) {
        image_ = XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                              static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
        if (!image_) return false;
        image_->data = static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line), static_cast<size_t>(height)));
        if (!image_->data) {
            XDestroyImage(image_);
            image_ = nullptr;
            return false;
        }
    }
    const unsigned long masks[3] = {image_->blue_mask, image_->green_mask, image_->red_mask};
    for (int c = 0; c < 3; ++c) {
        shift_[c] = lowest_bit(masks[c]);
        bits_[c] = bit_count(masks[c]);
    }
    directCopy_ = image_->bits_per_pixel == 32 && image_->byte_order == LSBFirst && image_->blue_mask == 0xFF &&
                  image_->green_mask == 0xFF00 && image_->red_mask == 0xFF0000;
    return true;
}

void zk_x11_display::dropImage() {
    if (!image_) return;
    if (shm_) {
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        image_->data = nullptr;  // not ours to free: it was the segment
    }
    XDestroyImage(image_);
    image_ = nullptr;
    shm_ = false;
}

void zk_x11_display::store(int32_t x, int32_t y, const ZK_Pix_A32* pixels, int32_t count) {
    if (!image_ || y < 0 || y >= image_->height || x < 0 || count <= 0) return;
    count = std::min(count, image_->width - x);
    if (count <= 0) return;
    if (directCopy_) {
        std::memcpy(image_->data + static_cast<size_t>(y) * image_->bytes_per_line + static_cast<size_t>(x) * 4, pixels,
                    sizeof(ZK_Pix_A32) * static_cast<size_t>(count));
        return;
    }
    // Any other true-colour visual (16-bit, 30-bit): each channel scaled to its mask.
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t c[3] = {pixels[i].b, pixels[i].g, pixels[i].r};
        unsigned long v = 0;
        for (int k = 0; k < 3; ++k) {
            const unsigned long scaled = bits_[k] >= 8 ? static_cast<unsigned long>(c[k]) << (bits_[k] - 8) : c[k] >> (8 - bits_[k]);
            v |= scaled << shift_[k];
        }
        XPutPixel(image_, x + i, y, v);
    }
}

void zk_x11_display::put(Window window, GC gc, const std::vector<ZK_Rect>& rects) {
    if (!image_ || !window || rects.empty()) return;
    for (const ZK_Rect& r : rects) {
        if (shm_)
            XShmPutImage(display_, window, gc, image_, r.left, r.top, r.left, r.top, static_cast<unsigned>(r.width()),
                         static_cast<unsigned>(r.height()), False);
        else
            XPutImage(display_, window, gc, image_, r.left, r.top, r.left, r.top, static_cast<unsigned>(r.width()),
                      static_cast<unsigned>(r.height()));
    }
    // The server reads a shared segment after the call returns: it must be done before the next store.
    if (shm_) XSync(display_, False);
    else XFlush(display_);
}
