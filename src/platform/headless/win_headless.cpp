/*
 * Paints into a picture in memory instead of a screen. Both redraws hand target_ to the base
 * class's painting, whose copy calls put cells into screen and update the counters and bounds; a
 * paint that answers false is counted as skipped.
 */
#include "platform/headless/win_headless.h"

#include <algorithm>
#include <cstring>
#include <mutex>

ZK_Win_Headless::ZK_Win_Headless(int32_t w, int32_t h) : ZK_Win(w, h) {
    screen.resize(width, height);
    if (screen.pixels) std::fill(screen.pixels, screen.pixels + static_cast<size_t>(width) * height, ZK_Pix_A32{});
    clearCopies();
}

void ZK_Win_Headless::redraw(const ZK_Rect& rect) {
    if (!paint(target_, rect)) skipped_.fetch_add(1);
}

void ZK_Win_Headless::redrawNoWait(const ZK_Rect& rect) {
    if (!tryPaint(target_, rect)) skipped_.fetch_add(1);
}

void ZK_Win_Headless::clearCopies() {
    std::lock_guard lock(paintLock());
    cellCopies_ = 0;
    pixelCopies_ = 0;
    // Inverted extremes, so the first copied area becomes the bounds as it is. Until then
    // copiedBounds returns this inverted rectangle.
    bounds_ = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
}

ZK_Rect ZK_Win_Headless::copiedBounds() const {
    std::lock_guard lock(const_cast<ZK_Win_Headless*>(this)->paintLock());
    return bounds_;
}

// area is in window coordinates, while bx and by are the matching corner in the back picture. No
// clipping is done here, so both must lie inside their pictures.
void ZK_Win_Headless::Target::copy(const ZK_Pic<ZK_Pix_A32>& back, const ZK_Rect& area, int32_t bx, int32_t by) {
    // Plain copy, as BitBlt with SRCCOPY puts a cell on the screen.
    for (int32_t y = 0; y < area.height(); ++y)
        std::memcpy(w_.screen.row(area.top + y) + area.left, back.row(by + y) + bx, sizeof(ZK_Pix_A32) * area.width());
    w_.cellCopies_.fetch_add(1);
    w_.pixelCopies_.fetch_add(static_cast<int64_t>(area.width()) * area.height());
    ZK_Rect& b = w_.bounds_;
    b = {std::min(b.left, area.left), std::min(b.top, area.top), std::max(b.right, area.right), std::max(b.bottom, area.bottom)};
}
