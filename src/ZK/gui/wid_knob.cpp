/*
 * Keeps the knob's position as a frame number and derives its value from that on demand. Both the
 * value option and a drag end by storing a frame. setValue then goes through refresh, which
 * repaints and calls com, while a drag with var set passes the new value on and leaves the repaint
 * to its owner.
 */
#include "ZK/gui/wid_knob.h"

#include <algorithm>

#include "ZK/core/fixed.h"
#include "ZK/core/resource.h"
#include "ZK/gui/win.h"

// Scales the value's place in the range by the last frame number: with 128 frames over 0..100,
// 37.5 gives 127 * 0.375 = 47.6, so frame 47. Equal ends answer 0, which avoids a division by
// zero.
int32_t ZK_Wid_Knob::frameFor(float v) const {
    if (maximum == minimum) return 0;
    // Extended precision from the single-precision operands, as the knob has always computed it.
    const long double f = static_cast<long double>(strip.frameCount - 1) * (static_cast<long double>(v) - minimum) /
                          (static_cast<long double>(maximum) - minimum);
    return zk_trunc_i32(f);
}

float ZK_Wid_Knob::value() const {
    // With no frames the divisor is 1, so that frame 0 still gives the minimum.
    const long double d = strip.frameCount == 0 ? 1.0L : static_cast<long double>(strip.frameCount) - 1;
    const long double v =
        minimum + static_cast<long double>(frame.load()) / d * (static_cast<long double>(maximum) - minimum);
    return static_cast<float>(v);
}

void ZK_Wid_Knob::setValue(float v) {
    const int32_t f = frameFor(v);
    if (!hasStrip()) return;
    // Stored unclamped: refresh turns away a frame outside the strip, with neither a repaint nor a
    // call of com.
    frame.store(f);
    refresh();
}

void ZK_Wid_Knob::refresh() {
    ZK_Win* w = window.load();
    const int32_t f = frame.load();
    if (!w || !hasStrip() || f < 0 || f >= strip.frameCount) return;
    render();
    w->redraw(rect());
    if (com) com(dat);
}

// The inner max keeps the upper bound at 0 for an empty strip, as std::clamp needs its bounds in
// order.
int32_t ZK_Wid_Knob::shownFrame() const { return std::clamp(frame.load(std::memory_order_relaxed), 0, std::max(strip.frameCount - 1, 0)); }

void ZK_Wid_Knob::draw(ZK_Pic<ZK_Pix_A32>& pic, int32_t x, int32_t y, const ZK_Rect& local) {
    strip.draw(shownFrame(), pic, x, y, local);
}

// Pixels less than half opaque let the pointer through to a widget underneath.
bool ZK_Wid_Knob::hitTest(int32_t x, int32_t y) { return strip.pixel(shownFrame(), x, y).a >= 128; }

void ZK_Wid_Knob::mouseDown(int32_t x, int32_t y) {
    dragX = x;
    dragY = y;
    dragFrame = frame.load();
}

void ZK_Wid_Knob::mouseDrag(int32_t x, int32_t y) {
    const int32_t frames = strip.frameCount;
    if (frames <= 0) return;
    // One frame per pixel along each axis, the two adding up; 64 bits so no pointer position overflows.
    int64_t f = static_cast<int64_t>(dragFrame) + (static_cast<int64_t>(x) - dragX) - (static_cast<int64_t>(y) - dragY);
    // With 128 frames and an anchor at frame 120, 20 pixels right would be 140: the frame becomes
    // 127, and one pixel back gives 126.
    if (f < 0 || f >= frames) {
        // Re-anchored at the limit, so that moving back leaves it at once.
        dragX = x;
        dragY = y;
        f = f < 0 ? 0 : frames - 1;
        dragFrame = static_cast<int32_t>(f);
    }
    // Stored before var is served, because value() reads the frame.
    frame.store(static_cast<int32_t>(f));
    if (var) {
        // The owner answers with "val", which repaints the knob.
        *var = ZK_value::real(value());
        var->notify(dat);
        return;
    }
    refresh();
}

ZK_value ZK_Wid_Knob::m_res(ZK_Wid_Knob* w, ZK_value v) {
    if (const char* name = w->res_.take(v)) w->strip.map(ZK_resource(name));
    return w->res_.answer();
}

ZK_value ZK_Wid_Knob::m_com(ZK_Wid_Knob* w, ZK_value v) { return zk_com_option(w->com, v); }

ZK_value ZK_Wid_Knob::m_val(ZK_Wid_Knob* w, ZK_value v) {
    float f;
    if (zk_get_real(v, f)) w->setValue(f);
    return ZK_value::real(w->value());
}

ZK_value ZK_Wid_Knob::m_dat(ZK_Wid_Knob* w, ZK_value v) { return zk_reference_option(w->dat, v); }

ZK_value ZK_Wid_Knob::m_mn(ZK_Wid_Knob* w, ZK_value v) {
    float f;
    if (zk_get_real(v, f)) {
        // Read before the range changes, since only the frame is stored. With 101 frames over
        // 0..100, frame 50 means 50; after a minimum of -100 the same value needs frame 75.
        const float current = w->value();
        w->minimum = f;
        w->setValue(current);
    }
    return ZK_value::real(w->minimum);
}

ZK_value ZK_Wid_Knob::m_mx(ZK_Wid_Knob* w, ZK_value v) {
    float f;
    if (zk_get_real(v, f)) {
        const float current = w->value();
        w->maximum = f;
        w->setValue(current);
    }
    return ZK_value::real(w->maximum);
}

ZK_value ZK_Wid_Knob::m_var(ZK_Wid_Knob* w, ZK_value v) { return zk_reference_option(w->var, v); }

const ZK_option ZK_Wid_Knob::options[] = {
    ZK_TABLE_FACTORY(ZK_Wid_Knob),
    ZK_TABLE_OPTION(ZK_Wid_Knob, res),
    ZK_TABLE_OPTION(ZK_Wid_Knob, com),
    ZK_TABLE_OPTION(ZK_Wid_Knob, val),
    ZK_TABLE_OPTION(ZK_Wid_Knob, dat),
    ZK_TABLE_OPTION(ZK_Wid_Knob, mn),
    ZK_TABLE_OPTION(ZK_Wid_Knob, mx),
    ZK_TABLE_OPTION(ZK_Wid_Knob, var),
    ZK_TABLE_BASE(ZK_Wid::options),
};
