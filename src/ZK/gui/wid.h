// ZK_Wid: the base of the editor's scriptable widgets, a rectangle on a window that draws itself from
// pictures and may react to the mouse.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "ZK/core/chain.h"
#include "ZK/core/object.h"
#include "ZK/gui/pic.h"

class ZK_Win;

class ZK_Wid : public ZK_Object {
public:
    std::atomic<ZK_Win*> window{nullptr};  // changed only under guard and the window's paint lock
    ZK_Chain_Item windowLink{this};        // membership in the window's widget list
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::atomic<int32_t> visible{1};  // read by paints on any thread
    std::atomic<int32_t> enabled{1};
    std::unique_ptr<ZK_Chain_Item[]> cellEntries;  // one per window cell the widget covers
    int32_t cellCount = 0;
    // Held while the widget's window changes, so an update from another thread sees a stable window.
    // Always taken before a window's paint lock, never while holding one.
    std::mutex guard;

    ZK_Wid() = default;
    // Detaches from the window (as "win" with none).
    ~ZK_Wid() override;

    virtual void reserved() {}
    // Composites the widget-local rectangle into pic with its top-left at (x, y). Called only by paints
    // (under the paint lock) and only while the widget is visible.
    virtual void draw(ZK_Pic<ZK_Pix_A32>& pic, int32_t x, int32_t y, const ZK_Rect& local);
    virtual void render() {}
    // render, then the window's redraw of the widget's rectangle when attached.
    virtual void refresh();
    virtual void mouseDown(int32_t x, int32_t y);
    virtual void mouseDrag(int32_t x, int32_t y);
    virtual bool hitTest(int32_t x, int32_t y);
    virtual void mouseUp() {}

    ZK_Rect rect() const { return {left, top, left + width, top + height}; }

    static ZK_value m_l(ZK_Wid* w, ZK_value v);
    static ZK_value m_t(ZK_Wid* w, ZK_value v);
    static ZK_value m_w(ZK_Wid* w, ZK_value v);
    static ZK_value m_h(ZK_Wid* w, ZK_value v);
    static ZK_value m_win(ZK_Wid* w, ZK_value v);
    static ZK_value m_vis(ZK_Wid* w, ZK_value v);
    static ZK_value m_enabled(ZK_Wid* w, ZK_value v);
    static ZK_value m_delete(ZK_Wid* w, ZK_value v);
    static const ZK_option options[];
};

// Holds a widget's guard and, while it is attached, its window's paint lock: the pixels and the state
// that paints read may then change safely. wait = false never blocks (the audio thread); wait = true
// waits for the guard and up to the paint wait for the lock. ok() tells whether both were had.
class ZK_Wid_Update {
public:
    ZK_Wid_Update(ZK_Wid& w, bool wait);
    ~ZK_Wid_Update();
    ZK_Wid_Update(const ZK_Wid_Update&) = delete;
    ZK_Wid_Update& operator=(const ZK_Wid_Update&) = delete;
    bool ok() const { return ok_; }

private:
    ZK_Wid& w_;
    std::timed_mutex* lock_ = nullptr;
    bool guarded_ = false;
    bool ok_ = false;
};

// The "res" name of pictures, buttons, knobs and meters: our own copy, since command texts reach
// handlers only for the duration of the call. take() answers the name when v carries one.
struct ZK_Res_Name {
    std::string name;
    bool given = false;
    const char* take(const ZK_value& v) {
        if (v.kind != ZK_KIND_TEXT || !v.asText()) return nullptr;
        name = v.asText();
        given = true;
        return name.c_str();
    }
    ZK_value answer() const { return given ? ZK_value::text(name.c_str()) : ZK_EMPTY; }
};

// Widget options share these readings of a reference value ("%o", or the literal 0 for none).
bool zk_get_reference(const ZK_value& v, void*& out);
// A reference answer: the pointer (none answers the null pointer).
ZK_value zk_reference(const void* p);

// The reference options of buttons and knobs ("var", "dat"): store when given one, answer it.
template <class T>
ZK_value zk_reference_option(T*& field, const ZK_value& v) {
    void* p;
    if (zk_get_reference(v, p)) field = static_cast<T*>(p);
    return zk_reference(field);
}
// "com": a plain callback that gets the "dat" reference.
using ZK_com = void (*)(void*);
ZK_value zk_com_option(ZK_com& field, const ZK_value& v);
