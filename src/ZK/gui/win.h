// ZK_Win: the surface on which widgets live. It keeps its widgets in a grid of 64x64 cells, finds the
// widget under the pointer, routes presses and drags, and composes any rectangle cell by cell through
// one 64x64 back buffer. Platform windows derive from it and only translate their messages and copy
// composed cells to the screen.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "ZK/core/chain.h"
#include "ZK/gui/pic.h"

class ZK_Wid;

// Where composed cells go: the screen on a real platform, a full-window picture on the headless one.
class ZK_Win_Target {
public:
    virtual ~ZK_Win_Target() = default;
    // Copies area (window coordinates) out of the back buffer, where its top-left sits at (bx, by).
    virtual void copy(const ZK_Pic<ZK_Pix_A32>& back, const ZK_Rect& area, int32_t bx, int32_t by) = 0;
};

// The platform-neutral mouse event that every platform window translates its messages into.
enum class ZK_Mouse_Kind { move, down, up, leave };
struct ZK_Mouse_Event {
    ZK_Mouse_Kind kind;
    int32_t x = 0;  // window pixels, signed: a captured pointer may lie outside the window
    int32_t y = 0;
};

class ZK_Win {
public:
    static constexpr int32_t cellSize = 64;
    // Paints wait this long for the lock, then are skipped.
    static constexpr int paintWaitMs = 1000;

    const int32_t width;
    const int32_t height;
    const int32_t columns;  // (width - 1) / 64 + 1
    const int32_t rows;     // (height - 1) / 64 + 1
    ZK_Chain widgets;       // in the order of attachment
    // Read by paints on any thread, changed by the mouse on the window's thread.
    std::atomic<ZK_Wid*> captured{nullptr};
    std::atomic<ZK_Wid*> hot{nullptr};
    ZK_Pic<ZK_Pix_A32> back;     // 64x64: the cell being composed
    ZK_Pic<ZK_Pix_A32> scratch;  // 64x64: where a hot or disabled widget is drawn before blending

    ZK_Win(int32_t width, int32_t height);
    ZK_Win(const ZK_Win&) = delete;
    ZK_Win& operator=(const ZK_Win&) = delete;
    // Detaches every widget that is still attached. Host main thread.
    virtual ~ZK_Win();

    // Repaints the rectangle now, waiting for the paint lock. Any thread. The base has no screen.
    virtual void redraw(const ZK_Rect& rect);
    // The same without waiting: a busy lock skips the copy and the next paint shows the state. For the
    // audio thread's meter feed.
    virtual void redrawNoWait(const ZK_Rect& rect);

    // Attaches w to win, or detaches it when win is none (option "win"). Takes the paint lock of each
    // window involved, so no paint walks a cell chain while it changes. Any thread but a paint.
    static void setWindow(ZK_Wid* w, ZK_Win* win);

    // Composes rect and hands every cell to target. paint waits up to paintWaitMs for the lock, tryPaint
    // not at all; both answer whether they drew. Any thread.
    bool paint(ZK_Win_Target& target, const ZK_Rect& rect);
    bool tryPaint(ZK_Win_Target& target, const ZK_Rect& rect);
    // The lock itself, for widgets whose pixel updates must not overlap a paint.
    std::timed_mutex& paintLock() { return lock_; }

    // The widget under a window point, or none. Window thread.
    ZK_Wid* widgetAt(int32_t x, int32_t y);
    ZK_Chain& cell(int32_t column, int32_t row) { return grid_[static_cast<size_t>(row) * columns + column]; }

    // The window procedure's mouse handling, for every platform. Window thread.
    void mouse(const ZK_Mouse_Event& e);
    void mouseMove(int32_t x, int32_t y);
    void mouseDown(int32_t x, int32_t y);
    void mouseUp();
    void mouseLeave();

protected:
    // Platform hooks: ask for a notice when the pointer leaves the window; grab or release the pointer.
    virtual void trackLeave() {}
    virtual void captureMouse(bool /*on*/) {}

private:
    void compose(ZK_Win_Target& target, const ZK_Rect& rect);
    void drawWidget(ZK_Wid* w, const ZK_Rect& area, int32_t column, int32_t row);
    void link(ZK_Wid* w);
    void unlink(ZK_Wid* w);

    std::unique_ptr<ZK_Chain[]> grid_;
    std::timed_mutex lock_;
    bool leaveTracking_ = false;
};

// Waits up to ms for the lock. Through the system clock's deadline (pthread_mutex_timedlock), which
// ThreadSanitizer understands, rather than the steady clock's, which it does not see.
bool zk_lock_for(std::timed_mutex& m, int ms);

// Scratch pixel rule for hot (k = 1.5) and disabled (k = 0.4) widgets; exposed for the tests.
void zk_scale_pixel(ZK_Pix_A32& p, bool enabled);
