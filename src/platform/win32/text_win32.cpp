// One line of text drawn by GDI over black in the widget's colour, then every drawn pixel made opaque
// (beginRender / endRender of the base): the box vanishes, smoothed edges stay as darker pixels.
#include <windows.h>

#include "ZK/gui/win.h"
#include "zk_text_layer.h"

ZK_Wid_Text_Win32::~ZK_Wid_Text_Win32() {
    // The picture deletes its context (and so lets go of the font) before the font goes.
    if (pic.dc) {
        DeleteDC(static_cast<HDC>(pic.dc));
        pic.dc = nullptr;
    }
    if (font_) DeleteObject(static_cast<HFONT>(font_));
}

void ZK_Wid_Text_Win32::fontChanged() {
    if (!hasFont || font.empty() || size == 0) return;
    HFONT made = CreateFontA(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             font.c_str());
    if (!made) return;  // the previous font (or the context's default) stays
    HFONT old = static_cast<HFONT>(font_);
    font_ = made;
    if (pic.dc) SelectObject(static_cast<HDC>(pic.dc), made);
    if (old) DeleteObject(old);
}

void ZK_Wid_Text_Win32::render() {
    if (!beginRender()) return;
    if (pic.pixels) {
        if (!pic.dc) {
            // Compatible with the window's back buffer when it is on screen, else with the screen.
            ZK_Win* win = window.load();
            HDC like = win ? static_cast<HDC>(win->back.dc) : nullptr;
            HDC dc = CreateCompatibleDC(like);
            if (dc) {
                SetMapMode(dc, MM_TEXT);
                SelectObject(dc, static_cast<HBITMAP>(pic.bitmap));
                pic.dc = dc;
            }
        }
        if (HDC dc = static_cast<HDC>(pic.dc)) {
            if (font_) SelectObject(dc, static_cast<HFONT>(font_));
            SetBkColor(dc, static_cast<COLORREF>(background));
            SetTextColor(dc, static_cast<COLORREF>(color));
            RECT r{0, 0, width, height};
            const UINT align = horz == 0 ? DT_CENTER : horz > 0 ? DT_RIGHT : DT_LEFT;
            DrawTextA(dc, text.c_str(), -1, &r, align | DT_VCENTER | DT_SINGLELINE);
            GdiFlush();  // the pixels are read right after
        }
    }
    endRender();
}
