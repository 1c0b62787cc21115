// Window and picture rectangles: left, top, right, bottom, with right and bottom exclusive.
#pragma once
#include <algorithm>
#include <cstdint>

// Half-open rectangle arithmetic for placing and clipping: sizes are plain differences, and an
// inverted rectangle counts as empty, so test empty() before relying on a size.
struct ZK_Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    ZK_Rect intersect(const ZK_Rect& o) const {
        // Disjoint inputs give an inverted result: 0..4 with 6..9 yields left 6, right 4, which
        // empty() reports.
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    ZK_Rect shifted(int32_t dx, int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const ZK_Rect&) const = default;
};
