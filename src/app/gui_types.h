// What the application needs of the widget toolkit by type rather than by command: the palette line
// it owns, the file dialog it owns, and the few direct calls (a widget's refresh, a palette level
// without repaint, the window's mouse state). Stand-ins until the toolkit is part of the build.
#pragma once
#include <cstdint>

class ZK_Wid;
class ZK_Win;

class ZK_Wid_Pal_Line {
public:
    int32_t background = 0, key = 0, foreground = 0, highColor = 0, channel = 0;
    float level = 0.0f, threshold = 0.0f;
    int32_t first = 0, last = 0;
    bool prepared = false;
};

class ZK_Dlg_File {
public:
    ZK_Win* window = nullptr;
    const char* filter = nullptr;
    ZK_Dlg_File(ZK_Win* owner, const char* filterText) : window(owner), filter(filterText) {}
    virtual ~ZK_Dlg_File() = default;
    virtual const char* open() { return nullptr; }
    virtual const char* save() { return nullptr; }
};

// A widget repaints itself on the spot.
inline void zk_app_refresh(ZK_Wid*) {}
// Makes line the palette widget's current line and shows level on it, without a repaint.
inline void zk_app_pal_level(ZK_Wid*, ZK_Wid_Pal_Line*, float) {}
// The window missed the mouse while a modal dialog ran: forget its captured and hot widgets.
inline void zk_app_forget_mouse(ZK_Win*) {}
