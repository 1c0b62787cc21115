/*
 * Toggles a two-state button and reports it. With var set, a press only writes the wanted value
 * there and notifies; state itself changes once the owner answers through m_val, which calls
 * setState. Without var, the press calls setState directly.
 */
#include "ZK/gui/wid_butt.h"

#include "ZK/core/resource.h"
#include "ZK/gui/win.h"

void ZK_Wid_Butt::setState(bool on) {
    if (on == state.load()) return;
    // Stored before com runs, so a callback that sets the same state again returns at the test
    // above instead of recursing.
    state.store(on);
    refresh();
    if (com) com(dat);
}

void ZK_Wid_Butt::refresh() {
    frame.store(state.load() ? 1 : 0);
    render();
    if (ZK_Win* w = window.load()) w->redraw(rect());
}

void ZK_Wid_Butt::draw(ZK_Pic<ZK_Pix_A32>& pic, int32_t x, int32_t y, const ZK_Rect& local) {
    strip.draw(state.load(std::memory_order_relaxed) ? 1 : 0, pic, x, y, local);
}

// Pixels of alpha 128 and up are hit; a point outside the strip, or an unmapped strip, gives alpha
// 0 and misses.
bool ZK_Wid_Butt::hitTest(int32_t x, int32_t y) { return strip.pixel(frame.load(), x, y).a >= 128; }

void ZK_Wid_Butt::mouseDown(int32_t, int32_t) {
    const bool on = state.load();
    if (var) {
        // Only the value word: a parameter record keeps its kind. The owner answers with "val".
        var->value = on ? 0u : 1u;
        var->notify(dat);
        return;
    }
    setState(!on);
}

ZK_value ZK_Wid_Butt::m_res(ZK_Wid_Butt* w, ZK_value v) {
    // The name is kept even when map fails; the strip then keeps its earlier contents.
    if (const char* name = w->res_.take(v)) w->strip.map(ZK_resource(name));
    return w->res_.answer();
}

ZK_value ZK_Wid_Butt::m_com(ZK_Wid_Butt* w, ZK_value v) { return zk_com_option(w->com, v); }

ZK_value ZK_Wid_Butt::m_var(ZK_Wid_Butt* w, ZK_value v) { return zk_reference_option(w->var, v); }

ZK_value ZK_Wid_Butt::m_val(ZK_Wid_Butt* w, ZK_value v) {
    float f;
    if (v.kind == ZK_KIND_INT)
        w->setState(v.asInt() != 0);
    else if (v.kind == ZK_KIND_REAL && zk_get_real(v, f))
        w->setState(f != 0.0f);
    return ZK_value::real(w->state.load() ? 1.0f : 0.0f);
}

ZK_value ZK_Wid_Butt::m_dat(ZK_Wid_Butt* w, ZK_value v) { return zk_reference_option(w->dat, v); }

const ZK_option ZK_Wid_Butt::options[] = {
    ZK_TABLE_FACTORY(ZK_Wid_Butt),
    ZK_TABLE_OPTION(ZK_Wid_Butt, res),
    ZK_TABLE_OPTION(ZK_Wid_Butt, com),
    ZK_TABLE_OPTION(ZK_Wid_Butt, var),
    ZK_TABLE_OPTION(ZK_Wid_Butt, val),
    ZK_TABLE_OPTION(ZK_Wid_Butt, dat),
    ZK_TABLE_BASE(ZK_Wid::options),
};
