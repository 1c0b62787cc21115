// ZK_Win_Win32: the framework's window on the Windows screen, a child window inside a window that
// someone else owns (the host's editor window). It translates the child window's messages into the
// portable mouse handling of ZK_Win and copies each composed cell to the screen with BitBlt.
#pragma once
#include <windows.h>

#include <functional>

#include "ZK/gui/win.h"

class ZK_Win_Win32 : public ZK_Win {
public:
    // Host main thread. No parent and no child window yet; the back buffer is a DIB section.
    ZK_Win_Win32(int32_t width, int32_t height);
    // Host main thread. Removes the child window if it is still on screen.
    ~ZK_Win_Win32() override;

    // Places the window into parent (moving it out of the current one first), or takes it off the
    // screen for none; answers the parent in force. Host main thread, which then owns the child window.
    HWND hwnd(HWND parent);
    HWND parent() const { return parent_; }
    HWND window() const { return window_.load(); }

    // How often the child window's timer runs tick.
    static constexpr UINT tickMs = 20;
    // Set before hwnd: runs on the window's thread from the child window's timer (the GUI side of the
    // application: widgets show recorded values).
    std::function<void()> tick;

    // Any thread: paints straight into the child window's device context.
    void redraw(const ZK_Rect& rect) override;
    void redrawNoWait(const ZK_Rect& rect) override;

    // The registered class name, "ZKFRAMEx" and the module handle in eight hex digits.
    static const char* className();

protected:
    void trackLeave() override;
    void captureMouse(bool on) override;

private:
    // Copies composed cells from the back buffer's memory context (read under the paint lock, which
    // paint holds while it calls copy) to a window context.
    class Target : public ZK_Win_Target {
    public:
        explicit Target(HDC screen) : screen_(screen) {}
        void copy(const ZK_Pic<ZK_Pix_A32>& back, const ZK_Rect& area, int32_t bx, int32_t by) override;

    private:
        HDC screen_;
    };
    void paintNow(const ZK_Rect& rect, bool wait);
    // The window procedure of the class; the object comes from the child window's user data.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND parent_ = nullptr;
    std::atomic<HWND> window_{nullptr};  // read by paints on any thread
};
