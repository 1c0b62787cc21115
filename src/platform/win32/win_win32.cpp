#include "platform/win32/win_win32.h"

#include <cstdio>

#include "ZK/core/globals.h"

namespace {
// Module start: the class's cursor and brush, taken once for the life of the process.
const HCURSOR arrow_cursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
const HBRUSH button_face_brush = GetSysColorBrush(COLOR_BTNFACE);

constexpr UINT_PTR tick_timer = 1;

HINSTANCE module_instance() { return static_cast<HINSTANCE>(hInstance); }

// Registered on the first hwnd call: host main thread, so no other thread races for it.
ATOM class_atom = 0;

void register_class(WNDPROC procedure) {
    if (class_atom) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(WNDCLASSEXA);
    wc.lpfnWndProc = procedure;
    wc.hInstance = module_instance();
    wc.hCursor = arrow_cursor;
    wc.hbrBackground = button_face_brush;
    wc.lpszClassName = ZK_Win_Win32::className();
    class_atom = RegisterClassExA(&wc);
}

// Pointer coordinates: the signed 16-bit halves of lParam.
int32_t low_x(LPARAM l) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uintptr_t>(l) & 0xFFFF)); }
int32_t high_y(LPARAM l) { return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uintptr_t>(l) >> 16) & 0xFFFF)); }
}  // namespace

const char* ZK_Win_Win32::className() {
    // Formatted with the module handle, so two loaded copies of the module never share a class.
    static char name[32];
    if (!name[0])
        std::snprintf(name, sizeof name, "ZKFRAMEx%8.8X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(hInstance)));
    return name;
}

ZK_Win_Win32::ZK_Win_Win32(int32_t w, int32_t h) : ZK_Win(w, h) {}

ZK_Win_Win32::~ZK_Win_Win32() {
    if (parent_) hwnd(nullptr);
}

HWND ZK_Win_Win32::hwnd(HWND parent) {
    register_class(&ZK_Win_Win32::procedure);
    if (parent == parent_) return parent_;
    if (parent_) {
        HWND old = window_.exchange(nullptr);
        {
            // No paint from another thread may use the memory context while it goes.
            std::lock_guard lock(paintLock());
            if (back.dc) DeleteDC(static_cast<HDC>(back.dc));
            back.dc = nullptr;
        }
        if (old) {
            SetWindowLongPtrA(old, GWLP_USERDATA, 0);
            DestroyWindow(old);
        }
    }
    parent_ = parent;
    if (!parent_) return nullptr;
    HWND child = CreateWindowExA(0, className(), "Window", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                 0, 0, width, height, parent_, nullptr, module_instance(), nullptr);
    if (!child) return parent_;  // the platform refused: paints have nowhere to go
    SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(child, tick_timer, tickMs, nullptr);  // goes with the window
    HDC screen = GetDC(child);
    HDC memory = CreateCompatibleDC(screen);
    if (memory && back.bitmap) SelectObject(memory, static_cast<HBITMAP>(back.bitmap));
    ReleaseDC(child, screen);
    {
        std::lock_guard lock(paintLock());
        back.dc = memory;
        window_.store(child);
    }
    return parent_;
}

void ZK_Win_Win32::Target::copy(const ZK_Pic<ZK_Pix_A32>& back, const ZK_Rect& area, int32_t bx, int32_t by) {
    if (!back.dc) return;
    GdiFlush();  // composition wrote the DIB's memory directly, behind GDI's back
    BitBlt(screen_, area.left, area.top, area.width(), area.height(), static_cast<HDC>(back.dc), bx, by, SRCCOPY);
}

void ZK_Win_Win32::paintNow(const ZK_Rect& rect, bool wait) {
    HWND child = window_.load();
    if (!child) return;
    HDC screen = GetDC(child);
    if (!screen) return;
    Target target(screen);
    if (wait) paint(target, rect);
    else tryPaint(target, rect);
    ReleaseDC(child, screen);
}

void ZK_Win_Win32::redraw(const ZK_Rect& rect) { paintNow(rect, true); }
void ZK_Win_Win32::redrawNoWait(const ZK_Rect& rect) { paintNow(rect, false); }

void ZK_Win_Win32::trackLeave() {
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = window_.load();
    t.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&t);
}

void ZK_Win_Win32::captureMouse(bool on) {
    if (on) SetCapture(window_.load());
    else ReleaseCapture();
}

// Window thread (the host main thread, which created the child window).
LRESULT CALLBACK ZK_Win_Win32::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* w = reinterpret_cast<ZK_Win_Win32*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!w) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            if (dc) {
                Target target(dc);
                w->paint(target, ZK_Rect{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom});
            }
            EndPaint(window, &ps);
            return 0;
        }
        case WM_TIMER:
            if (wParam == tick_timer && w->tick) w->tick();
            return 0;
        case WM_ERASEBKGND: return 1;  // the widgets cover everything; erasing would only flicker
        case WM_CLOSE: PostQuitMessage(0); return 0;
        case WM_MOUSEMOVE: w->mouse({ZK_Mouse_Kind::move, low_x(lParam), high_y(lParam)}); return 0;
        case WM_LBUTTONDOWN: w->mouse({ZK_Mouse_Kind::down, low_x(lParam), high_y(lParam)}); return 0;
        case WM_LBUTTONUP: w->mouse({ZK_Mouse_Kind::up}); return 0;
        case WM_MOUSELEAVE: w->mouse({ZK_Mouse_Kind::leave}); return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
