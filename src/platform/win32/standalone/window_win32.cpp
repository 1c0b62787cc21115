/*
 * Shows the editor in a top-level window of fixed size and runs the message loop until a quit
 * arrives. The editor lives in a child frame that fills the client area. The window procedure
 * finds the host in the window's user data, gives it idle time on each timer tick and closes the
 * editor before destroying the windows. Destroying the top-level window posts the quit that ends
 * the loop.
 */
#include "platform/win32/standalone/window_win32.h"

#include <windows.h>

#include "ZK/core/platform.h"
#include "standalone/standalone_host.h"

namespace {
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT_PTR idle_timer = 1;
const char frame_class[] = "KorvessaEditorFrame";

// GUI thread: the window procedure of the top-level window; the host comes from its user data.
LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for the messages sent during creation, since the user data is set only afterwards.
    auto* host = reinterpret_cast<zk_standalone_host*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_TIMER:
            if (host && wParam == idle_timer) host->idle();
            return 0;
        case WM_CLOSE:
            // The editor goes before its windows do, so that no paint reaches a destroyed window.
            KillTimer(window, idle_timer);
            if (host) host->closeEditor();
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// A class left registered by an earlier call in the same process counts as success, so the window
// can be opened more than once.
bool register_classes(HINSTANCE instance) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = window_procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    wc.lpszClassName = zk_win32_window_class;
    if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    // The editor sizes the window it is put into: a plain child of the client area.
    WNDCLASSEXA frame{};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = DefWindowProcA;
    frame.hInstance = instance;
    frame.lpszClassName = frame_class;
    return RegisterClassExA(&frame) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

bool zk_win32_run_window(zk_standalone_host& host, const std::string& title) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    const int width = host.editorWidth(), height = host.editorHeight();
    // Starts as the client area the editor needs and is grown by the borders and caption. Its left
    // and top turn negative, so the window's size is the difference of the edges.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, window_style, FALSE, 0);
    HWND window = register_classes(instance)
                      ? CreateWindowExA(0, zk_win32_window_class, title.c_str(), window_style, CW_USEDEFAULT, CW_USEDEFAULT,
                                        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr)
                      : nullptr;
    HWND frame = window ? CreateWindowExA(0, frame_class, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                                          window, nullptr, instance, nullptr)
                        : nullptr;
    // A null frame stands for each earlier failure too: the classes, the window or the frame
    // itself.
    if (!frame) {
        if (window) DestroyWindow(window);
        zk_platform_message_box("Korvessa", "The program's window could not be made.", zk_icon::error);
        return false;
    }
    // Stored before the timer starts, so that every tick finds the host; the timer in turn waits
    // until the editor is open.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&host));
    host.openEditor(frame);
    SetTimer(window, idle_timer, zk_win32_idle_ms, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG m;
    // GetMessage answers 0 for a quit and -1 for an error; both end the loop.
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    // A quit that came from elsewhere (the editor's own window) leaves the window standing.
    if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
    // Also reached after WM_CLOSE has closed the editor, so closeEditor has to bear a second call.
    // It covers a window destroyed without WM_CLOSE.
    host.closeEditor();
    return true;
}
