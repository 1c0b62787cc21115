// ZK_Win_Headless: a window without a screen. Its redraw composes into a full-window picture that tests
// and tools read or save as PNG; it also keeps a record of what the paints copied.
#pragma once
#include <atomic>

#include "ZK/gui/win.h"

class ZK_Win_Headless : public ZK_Win {
public:
    ZK_Pic<ZK_Pix_A32> screen;  // width x height, transparent black until painted

    ZK_Win_Headless(int32_t width, int32_t height);

    // Any thread, as on a real screen.
    void redraw(const ZK_Rect& rect) override;
    void redrawNoWait(const ZK_Rect& rect) override;

    // What the paints copied since the last clearCopies: the number of cell areas, the number of
    // pixels and their bounding rectangle.
    void clearCopies();
    int64_t cellCopies() const { return cellCopies_.load(); }
    int64_t pixelCopies() const { return pixelCopies_.load(); }
    ZK_Rect copiedBounds() const;
    int64_t skippedPaints() const { return skipped_.load(); }

    // The platform requests the window has made.
    bool leaveTracked = false;
    bool mouseCaptured = false;

protected:
    void trackLeave() override { leaveTracked = true; }
    void captureMouse(bool on) override { mouseCaptured = on; }

private:
    class Target : public ZK_Win_Target {
    public:
        explicit Target(ZK_Win_Headless& w) : w_(w) {}
        void copy(const ZK_Pic<ZK_Pix_A32>& back, const ZK_Rect& area, int32_t bx, int32_t by) override;

    private:
        ZK_Win_Headless& w_;
    };
    Target target_{*this};
    std::atomic<int64_t> cellCopies_{0};
    std::atomic<int64_t> pixelCopies_{0};
    std::atomic<int64_t> skipped_{0};
    ZK_Rect bounds_;  // written under the paint lock
};
