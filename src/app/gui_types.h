// What the application needs of the widget toolkit by type rather than by command: the palette lines
// and the file dialog it owns, and the few direct calls it makes (a widget's refresh, a palette level
// without repaint, the window's mouse state).
#pragma once
#include "ZK/gui/dlg_file.h"
#include "ZK/gui/wid_pal.h"
#include "ZK/gui/win.h"

// A widget repaints itself on the spot.
inline void zk_app_refresh(ZK_Wid* w) { w->refresh(); }
// Makes line the palette widget's current line and shows level on it, without a repaint.
inline void zk_app_pal_level(ZK_Wid* pal, ZK_Wid_Pal_Line* line, float level) {
    auto* p = static_cast<ZK_Wid_Pal*>(pal);
    ZK_Wid_Pal::m_ln(p, ZK_value::pointer(line));
    p->level(level, true);
}
// The window missed the mouse while a modal dialog ran: forget its captured and hot widgets.
inline void zk_app_forget_mouse(ZK_Win* w) {
    w->captured = nullptr;
    w->hot = nullptr;
}
