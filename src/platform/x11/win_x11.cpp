#include "platform/x11/win_x11.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "platform/x11/child_process.h"
#include "platform/x11/x11_display.h"

struct ZK_Win_X11::Connection : zk_child_waiter {
    explicit Connection(ZK_Win_X11& w) : win(w) {}
    ZK_Win_X11& win;
    zk_x11_display x;
    Window window = 0;
    Window parent = 0;
    GC gc = nullptr;
    bool gone = false;  // destroyed by someone else (a host that destroys its window first)

    // While the thread waits for a dialog program: exposures answered and marked cells copied, pointer
    // events dropped (the window cannot make sense of them, as under a modal dialog).
    int waitFd() override { return ConnectionNumber(x.display()); }
    void service() override {
        win.handleEvents(true);
        win.flush();
    }
};

ZK_Win_X11::ZK_Win_X11(int32_t w, int32_t h)
    : ZK_Win(w, h), dirty_(static_cast<size_t>(columns) * rows, 0), rows_(static_cast<size_t>(width)) {}

ZK_Win_X11::~ZK_Win_X11() {
    close();
    if (wake_ >= 0) ::close(wake_);
}

unsigned long ZK_Win_X11::xWindow() const { return x_ ? x_->window : 0; }
bool ZK_Win_X11::sharedMemory() const { return x_ && x_->x.sharedMemory(); }

bool ZK_Win_X11::open(unsigned long parent) {
    if (!parent) return false;
    if (x_) {
        if (parent == x_->parent) return true;
        close();
    }
    if (wake_ < 0) wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto c = std::make_unique<Connection>(*this);
    if (!c->x.ok() || wake_ < 0) return false;
    Display* d = c->x.display();
    const int screen = DefaultScreen(d);
    c->parent = parent;
    // The screen's own visual, whatever the host's window uses: a host window of 32-bit depth would
    // otherwise show the picture's alpha as translucency.
    XSetWindowAttributes a{};
    a.background_pixmap = None;  // never erased: the widgets cover every pixel
    a.border_pixel = 0;
    a.colormap = DefaultColormap(d, screen);
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                   StructureNotifyMask;
    c->window = XCreateWindow(d, parent, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), 0, DefaultDepth(d, screen), InputOutput,
                              DefaultVisual(d, screen), CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &a);
    // A parent that does not exist (or a server that refuses) leaves an error and no window.
    if (c->x.takeErrors() != 0 || !c->window) return false;
    c->gc = XCreateGC(d, c->window, 0, nullptr);
    if (!c->x.makeImage(width, height)) {
        XFreeGC(d, c->gc);
        XDestroyWindow(d, c->window);
        return false;
    }
    {
        std::lock_guard lock(paintLock());
        if (!screen_.pixels) {
            screen_.resize(width, height);
            std::memset(static_cast<void*>(screen_.pixels), 0, sizeof(ZK_Pix_A32) * static_cast<size_t>(width) * height);
        }
        std::fill(dirty_.begin(), dirty_.end(), 0);
    }
    XMapWindow(d, c->window);
    // The host's window takes the editor's size where it has another (most hosts size it already).
    XWindowAttributes pa;
    if (XGetWindowAttributes(d, parent, &pa) && (pa.width != width || pa.height != height))
        XResizeWindow(d, parent, static_cast<unsigned>(width), static_cast<unsigned>(height));
    c->x.takeErrors();
    x_ = std::move(c);
    shown_.store(true);
    return true;
}

void ZK_Win_X11::startEvents() {
    if (!x_ || thread_.joinable()) return;
    stop_.store(false);
    thread_ = std::thread([this] { run(); });
}

void ZK_Win_X11::stopEvents() {
    if (!thread_.joinable()) return;
    stop_.store(true);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
    // A dialog the thread waits for would otherwise keep the host waiting for a person.
    zk_child_owner_close(x_.get());
    thread_.join();
    zk_child_owner_reopen(x_.get());
    uint64_t drained;
    [[maybe_unused]] const ssize_t m = read(wake_, &drained, sizeof drained);
}

void ZK_Win_X11::close() {
    if (!x_) return;
    stopEvents();
    {
        // No paint composes for this window from now on.
        std::lock_guard lock(paintLock());
        shown_.store(false);
    }
    Display* d = x_->x.display();
    XFreeGC(d, x_->gc);
    if (!x_->gone) XDestroyWindow(d, x_->window);
    x_->x.takeErrors();  // a window its host destroyed first: BadWindow, recorded and dropped
    x_.reset();
}

void ZK_Win_X11::redraw(const ZK_Rect& rect) {
    if (shown_.load()) paint(target_, rect);
}

void ZK_Win_X11::redrawNoWait(const ZK_Rect& rect) {
    if (shown_.load()) tryPaint(target_, rect);
}

void ZK_Win_X11::Target::copy(const ZK_Pic<ZK_Pix_A32>& back, const ZK_Rect& area, int32_t bx, int32_t by) {
    ZK_Pic<ZK_Pix_A32>& screen = w_.screen_;
    if (!screen.pixels) return;
    for (int32_t y = 0; y < area.height(); ++y)
        std::memcpy(screen.row(area.top + y) + area.left, back.row(by + y) + bx, sizeof(ZK_Pix_A32) * area.width());
    // Composition hands over one cell at a time.
    w_.dirty_[static_cast<size_t>(area.top / cellSize) * w_.columns + area.left / cellSize] = 1;
}

void ZK_Win_X11::markDirty(const ZK_Rect& requested) {
    const ZK_Rect r = requested.intersect({0, 0, width, height});
    if (r.empty()) return;
    for (int32_t row = r.top / cellSize; row <= (r.bottom - 1) / cellSize; ++row)
        for (int32_t column = r.left / cellSize; column <= (r.right - 1) / cellSize; ++column)
            dirty_[static_cast<size_t>(row) * columns + column] = 1;
}

void ZK_Win_X11::flush() {
    if (!x_ || x_->gone) return;
    std::vector<ZK_Rect> rects;
    {
        // The GUI side may wait; the audio thread's meters meanwhile skip their copy and mark the cells.
        if (!zk_lock_for(paintLock(), paintWaitMs)) return;
        std::unique_lock lock(paintLock(), std::adopt_lock);
        for (int32_t row = 0; row < rows; ++row)
            for (int32_t column = 0; column < columns;) {
                if (!dirty_[static_cast<size_t>(row) * columns + column]) {
                    ++column;
                    continue;
                }
                // A run of marked cells in the row goes as one rectangle.
                int32_t end = column;
                while (end < columns && dirty_[static_cast<size_t>(row) * columns + end]) dirty_[static_cast<size_t>(row) * columns + end++] = 0;
                rects.push_back(ZK_Rect{column * cellSize, row * cellSize, end * cellSize, (row + 1) * cellSize}.intersect(
                    {0, 0, width, height}));
                column = end;
            }
        for (const ZK_Rect& r : rects)
            for (int32_t y = r.top; y < r.bottom; ++y) x_->x.store(r.left, y, screen_.row(y) + r.left, r.width());
    }
    x_->x.put(x_->window, x_->gc, rects);
}

void ZK_Win_X11::handleEvents(bool modal) {
    Display* d = x_->x.display();
    // Once the window is closing, what is still queued is dropped: a click after the person closed
    // the window must not act, and the host waits for no more than the event in hand.
    while (!stop_.load() && XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
            case Expose: {
                // The picture holds the window as composed: an exposure is a copy, not a paint.
                std::lock_guard lock(paintLock());
                markDirty({e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
                break;
            }
            case MotionNotify: {
                // Only the last of a row of motions counts (a drag follows the pointer's position).
                XEvent next;
                while (XEventsQueued(d, QueuedAlready) > 0 && (XPeekEvent(d, &next), next.type == MotionNotify)) XNextEvent(d, &e);
                if (!modal) mouse({ZK_Mouse_Kind::move, e.xmotion.x, e.xmotion.y});
                break;
            }
            case ButtonPress:
                if (!modal && e.xbutton.button == Button1) mouse({ZK_Mouse_Kind::down, e.xbutton.x, e.xbutton.y});
                break;
            case ButtonRelease:
                if (!modal && e.xbutton.button == Button1) mouse({ZK_Mouse_Kind::up});
                break;
            case LeaveNotify:
                // A drag holds the pointer (the server's grab, as mouse capture elsewhere): leaving the
                // window during it goes on dragging; any other departure ends a drag.
                if (!modal && e.xcrossing.detail != NotifyInferior &&
                    !(e.xcrossing.mode == NotifyNormal && (e.xcrossing.state & Button1Mask)))
                    mouse({ZK_Mouse_Kind::leave});
                break;
            case DestroyNotify:
                if (e.xdestroywindow.window == x_->window) x_->gone = true;
                break;
            default: break;
        }
    }
}

void ZK_Win_X11::run() {
    zk_child_owner(x_.get());
    Display* d = x_->x.display();
    while (!stop_.load()) {
        handleEvents(false);
        if (stop_.load()) break;
        if (tick) tick();
        flush();
        if (stop_.load()) break;
        if (XEventsQueued(d, QueuedAlready) > 0) continue;
        pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {wake_, POLLIN, 0}};
        poll(fds, 2, frameMs);
    }
    zk_child_owner(nullptr);
}
