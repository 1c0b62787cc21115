/*
 * Base behaviour of widgets: script options that change a widget, and the locking that keeps those
 * changes apart from paints. Each option handler except delete passes the given value on and
 * answers the field as it then stands. Changes of window go through ZK_Win::setWindow, while
 * ZK_Wid_Update takes the widget's guard first and its window's paint lock second.
 */
#include "ZK/gui/wid.h"

#include "ZK/gui/win.h"

// Derived parts are already destroyed here, which is why m_delete detaches earlier; this call
// covers widgets destroyed in other ways.
ZK_Wid::~ZK_Wid() { ZK_Win::setWindow(this, nullptr); }

void ZK_Wid::draw(ZK_Pic<ZK_Pix_A32>&, int32_t, int32_t, const ZK_Rect&) {}
void ZK_Wid::mouseDown(int32_t, int32_t) {}
void ZK_Wid::mouseDrag(int32_t, int32_t) {}
bool ZK_Wid::hitTest(int32_t, int32_t) { return true; }

void ZK_Wid::refresh() {
    render();
    // The window is loaded once, so the test and the call use the same pointer even if another
    // thread changes it in between.
    if (ZK_Win* w = window.load()) w->redraw(rect());
}

ZK_Wid_Update::ZK_Wid_Update(ZK_Wid& w, bool wait) : w_(w) {
    if (wait) {
        w.guard.lock();
    } else if (!w.guard.try_lock()) {
        // Both flags stay false, so ok() fails and the destructor releases nothing.
        return;
    }
    guarded_ = true;
    ZK_Win* win = w.window.load();
    if (!win) {
        ok_ = true;  // nothing paints a detached widget, and the guard keeps it detached
        return;
    }
    std::timed_mutex& m = win->paintLock();
    // If this lock is not had, ok() is false but the guard stays held until the destructor runs.
    if (wait ? zk_lock_for(m, ZK_Win::paintWaitMs) : m.try_lock()) {
        lock_ = &m;
        ok_ = true;
    }
}

ZK_Wid_Update::~ZK_Wid_Update() {
    if (lock_) lock_->unlock();
    if (guarded_) w_.guard.unlock();
}

bool zk_get_reference(const ZK_value& v, void*& out) {
    if (v.kind == ZK_KIND_POINTER) {
        out = v.asPointer();
        return true;
    }
    if (v.kind == ZK_KIND_INT) {  // the literal 0 means none; other integers are no reference
        if (v.asInt() != 0) return false;
        out = nullptr;
        return true;
    }
    return false;
}

ZK_value zk_reference(const void* p) { return ZK_value::pointer(p); }

ZK_value zk_com_option(ZK_com& field, const ZK_value& v) {
    void* p;
    // Text or a nonzero integer leaves the field alone, and the call just answers it.
    if (zk_get_reference(v, p)) field = reinterpret_cast<ZK_com>(p);
    return zk_reference(reinterpret_cast<void*>(field));
}

namespace {
// "vis" and "enabled" take a real as its 32-bit pattern: 0.0 is no, any other real is yes.
bool get_flag(const ZK_value& v, int32_t& out) {
    if (v.kind == ZK_KIND_INT || v.kind == ZK_KIND_REAL) {
        // The pattern is kept as it is: real 1.0 is stored, and later answered, as 1065353216, so
        // test these flags against zero, not against 1.
        out = static_cast<int32_t>(static_cast<uint32_t>(v.value));
        return true;
    }
    return false;
}
}  // namespace

ZK_value ZK_Wid::m_l(ZK_Wid* w, ZK_value v) {
    // The geometry options only store the number; unlike vis and enabled they do not refresh.
    zk_get_int(v, w->left);
    return ZK_value::integer(w->left);
}

ZK_value ZK_Wid::m_t(ZK_Wid* w, ZK_value v) {
    zk_get_int(v, w->top);
    return ZK_value::integer(w->top);
}

ZK_value ZK_Wid::m_w(ZK_Wid* w, ZK_value v) {
    zk_get_int(v, w->width);
    return ZK_value::integer(w->width);
}

ZK_value ZK_Wid::m_h(ZK_Wid* w, ZK_value v) {
    zk_get_int(v, w->height);
    return ZK_value::integer(w->height);
}

ZK_value ZK_Wid::m_win(ZK_Wid* w, ZK_value v) {
    void* p;
    if (v.kind >= ZK_KIND_INT && zk_get_reference(v, p)) ZK_Win::setWindow(w, static_cast<ZK_Win*>(p));
    return zk_reference(w->window.load());
}

ZK_value ZK_Wid::m_vis(ZK_Wid* w, ZK_value v) {
    int32_t f;
    if (get_flag(v, f)) {
        w->visible.store(f);
        w->refresh();
    }
    return ZK_value::integer(w->visible.load());
}

ZK_value ZK_Wid::m_enabled(ZK_Wid* w, ZK_value v) {
    int32_t f;
    if (get_flag(v, f)) {
        w->enabled.store(f);
        w->refresh();
    }
    return ZK_value::integer(w->enabled.load());
}

ZK_value ZK_Wid::m_delete(ZK_Wid* w, ZK_value) {
    // Detach before any part of the widget goes, so that no paint meets it half destroyed.
    ZK_Win::setWindow(w, nullptr);
    // The widget is gone after this, so the answer cannot come from a field.
    delete w;
    return ZK_EMPTY;
}

const ZK_option ZK_Wid::options[] = {
    ZK_TABLE_ABSTRACT,
    ZK_TABLE_OPTION(ZK_Wid, l),
    ZK_TABLE_OPTION(ZK_Wid, t),
    ZK_TABLE_OPTION(ZK_Wid, w),
    ZK_TABLE_OPTION(ZK_Wid, h),
    ZK_TABLE_OPTION(ZK_Wid, win),
    ZK_TABLE_OPTION(ZK_Wid, vis),
    ZK_TABLE_OPTION(ZK_Wid, enabled),
    ZK_TABLE_OPTION(ZK_Wid, delete),
    ZK_TABLE_BASE(ZK_Object::options),
};
