#include "ZK/gui/win.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "ZK/core/fixed.h"
#include "ZK/gui/wid.h"
#include "ZK/gui/wid_butt.h"
#include "ZK/gui/wid_knob.h"

namespace {
int32_t cells_for(int32_t pixels) { return (std::max(pixels, 0) - 1) / ZK_Win::cellSize + 1; }
}  // namespace

ZK_Win::ZK_Win(int32_t w, int32_t h)
    : width(std::max(w, 0)), height(std::max(h, 0)), columns(cells_for(w)), rows(cells_for(h)),
      grid_(new ZK_Chain[static_cast<size_t>(columns) * rows]) {
    back.resize(cellSize, cellSize);
    scratch.resize(cellSize, cellSize);
}

ZK_Win::~ZK_Win() {
    while (widgets.count > 0) setWindow(widgets.first()->as<ZK_Wid>(), nullptr);
}

bool zk_lock_for(std::timed_mutex& m, int ms) {
    return m.try_lock_until(std::chrono::system_clock::now() + std::chrono::milliseconds(ms));
}

void ZK_Win::redraw(const ZK_Rect&) {}
void ZK_Win::redrawNoWait(const ZK_Rect&) {}

void ZK_Win::setWindow(ZK_Wid* w, ZK_Win* win) {
    std::lock_guard guard(w->guard);
    ZK_Win* old = w->window.load();
    if (old) {
        // Attaching again to the same window re-registers the widget under its current rectangle.
        std::lock_guard lock(old->lock_);
        old->unlink(w);
        w->window.store(nullptr);
    }
    if (!win) return;
    std::lock_guard lock(win->lock_);
    win->link(w);
    w->window.store(win);
}

void ZK_Win::link(ZK_Wid* w) {
    widgets.insert(&w->windowLink);
    // Cell columns left/64 .. (left + width - 1)/64 and the rows alike, limited to the grid.
    const int32_t c0 = std::max(w->left / cellSize, 0);
    const int32_t c1 = std::min(zk_add(w->left, w->width - 1) / cellSize, columns - 1);
    const int32_t r0 = std::max(w->top / cellSize, 0);
    const int32_t r1 = std::min(zk_add(w->top, w->height - 1) / cellSize, rows - 1);
    const int32_t n = c1 >= c0 && r1 >= r0 ? (c1 - c0 + 1) * (r1 - r0 + 1) : 0;
    w->cellEntries.reset(n ? new ZK_Chain_Item[n] : nullptr);
    w->cellCount = n;
    int32_t i = 0;
    for (int32_t r = r0; r <= r1 && n; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            ZK_Chain_Item& e = w->cellEntries[i++];
            e.owner = w;
            cell(c, r).insert(&e);
        }
}

void ZK_Win::unlink(ZK_Wid* w) {
    widgets.remove(&w->windowLink);
    for (int32_t i = 0; i < w->cellCount; ++i)
        if (ZK_Chain* c = w->cellEntries[i].chain) c->remove(&w->cellEntries[i]);
    w->cellEntries.reset();
    w->cellCount = 0;
    // A detached or destroyed widget must not stay reachable through the mouse state.
    ZK_Wid* expected = w;
    hot.compare_exchange_strong(expected, nullptr);
    expected = w;
    captured.compare_exchange_strong(expected, nullptr);
}

bool ZK_Win::paint(ZK_Win_Target& target, const ZK_Rect& rect) {
    if (!zk_lock_for(lock_, paintWaitMs)) return false;
    std::unique_lock lock(lock_, std::adopt_lock);
    compose(target, rect);
    return true;
}

bool ZK_Win::tryPaint(ZK_Win_Target& target, const ZK_Rect& rect) {
    std::unique_lock lock(lock_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    compose(target, rect);
    return true;
}

void ZK_Win::compose(ZK_Win_Target& target, const ZK_Rect& requested) {
    const ZK_Rect rect = requested.intersect({0, 0, width, height});
    if (rect.empty()) return;
    // Rows from the bottom up, each row from the left, as the screen has always been filled.
    for (int32_t row = (rect.bottom - 1) / cellSize; row >= rect.top / cellSize; --row) {
        for (int32_t column = rect.left / cellSize; column <= (rect.right - 1) / cellSize; ++column) {
            const ZK_Rect cellRect{column * cellSize, row * cellSize, column * cellSize + cellSize, row * cellSize + cellSize};
            const ZK_Rect area = cellRect.intersect(rect);
            if (area.empty()) continue;
            // The area starts transparent black: a widget that does not cover it fully (a background
            // cell that is not opaque) must not blend over whatever the buffer held from another cell,
            // or a repaint of part of the window would differ from a paint of all of it.
            const int32_t bx = area.left - cellRect.left, by = area.top - cellRect.top;
            for (int32_t y = by; y < by + area.height(); ++y)
                std::fill(back.row(y) + bx, back.row(y) + bx + area.width(), ZK_Pix_A32{});
            for (ZK_Wid* w : cell(column, row).owners<ZK_Wid>()) drawWidget(w, area, column, row);
            target.copy(back, area, bx, by);
        }
    }
}

void ZK_Win::drawWidget(ZK_Wid* w, const ZK_Rect& area, int32_t column, int32_t row) {
    if (!w->visible.load(std::memory_order_relaxed)) return;
    const ZK_Rect part = w->rect().intersect(area);
    if (part.empty()) return;
    const ZK_Rect local = part.shifted(-w->left, -w->top);
    const int32_t bx = part.left - column * cellSize, by = part.top - row * cellSize;
    const bool enabled = w->enabled.load(std::memory_order_relaxed) != 0;
    if (w != hot.load(std::memory_order_relaxed) && enabled) {
        w->draw(back, bx, by, local);
        return;
    }
    const ZK_Rect s{bx, by, bx + part.width(), by + part.height()};
    for (int32_t y = s.top; y < s.bottom; ++y) std::fill(scratch.row(y) + s.left, scratch.row(y) + s.right, ZK_Pix_A32{});
    w->draw(scratch, bx, by, local);
    for (int32_t y = s.top; y < s.bottom; ++y)
        for (int32_t x = s.left; x < s.right; ++x) zk_scale_pixel(scratch.at(x, y), enabled);
    zk_draw(scratch, back, bx, by, s);
}

void zk_scale_pixel(ZK_Pix_A32& p, bool enabled) {
    const double k = enabled ? 1.5 : 0.4;
    const double a = p.a * k;
    if (a <= 255.0) {
        p.a = static_cast<uint8_t>(zk_trunc_i32(a));
        return;
    }
    // Too opaque to grow: brighten the colours instead, capped at 255.
    const float kf = static_cast<float>(k);
    for (int i = 0; i < 3; ++i) {
        const float c = static_cast<float>(p.channel(i)) * kf;
        p.channel(i) = c > 255.0f ? 255 : static_cast<uint8_t>(zk_trunc_i32(c));
    }
}

ZK_Wid* ZK_Win::widgetAt(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    if (!zk_lock_for(lock_, paintWaitMs)) return nullptr;
    std::unique_lock lock(lock_, std::adopt_lock);
    // The last attached is on top: walk the cell's chain backwards.
    ZK_Chain& c = cell(x / cellSize, y / cellSize);
    for (ZK_Chain_Item* e = c.tail.previous; e != &c.head; e = e->previous) {
        ZK_Wid* w = e->as<ZK_Wid>();
        if (w->visible.load(std::memory_order_relaxed) && w->rect().contains(x, y) && w->hitTest(x - w->left, y - w->top))
            return w;
    }
    return nullptr;
}

void ZK_Win::mouse(const ZK_Mouse_Event& e) {
    switch (e.kind) {
        case ZK_Mouse_Kind::move: mouseMove(e.x, e.y); break;
        case ZK_Mouse_Kind::down: mouseDown(e.x, e.y); break;
        case ZK_Mouse_Kind::up: mouseUp(); break;
        case ZK_Mouse_Kind::leave: mouseLeave(); break;
    }
}

void ZK_Win::mouseMove(int32_t x, int32_t y) {
    if (!leaveTracking_) {
        trackLeave();
        leaveTracking_ = true;
    }
    if (ZK_Wid* c = captured.load()) {
        // Unclamped: a drag goes on outside the widget and the window.
        c->mouseDrag(zk_sub(x, c->left), zk_sub(y, c->top));
        return;
    }
    x = std::clamp(x, 0, std::max(width - 1, 0));
    y = std::clamp(y, 0, std::max(height - 1, 0));
    ZK_Wid* found = widgetAt(x, y);
    ZK_Wid* previous = hot.load();
    if (found == previous) return;
    // Only knobs and buttons, exactly of those classes, light up under the pointer.
    if (found && typeid(*found) != typeid(ZK_Wid_Knob) && typeid(*found) != typeid(ZK_Wid_Butt)) found = nullptr;
    hot.store(found);
    if (previous) redraw(previous->rect());
    if (found) redraw(found->rect());
}

void ZK_Win::mouseDown(int32_t x, int32_t y) {
    captureMouse(true);
    ZK_Wid* h = hot.load();
    if (!h || !h->enabled.load()) return;
    captured.store(h);
    h->mouseDown(zk_sub(x, h->left), zk_sub(y, h->top));
}

void ZK_Win::mouseUp() {
    captureMouse(false);
    if (ZK_Wid* c = captured.exchange(nullptr)) c->mouseUp();
}

void ZK_Win::mouseLeave() {
    // Asked for again on the next move, so that every departure ends a drag, not only the first.
    leaveTracking_ = false;
    mouseUp();
}
