// ZK_Win_X11: the framework's window on an X11 screen, a child of the window a host passes to the
// editor (the live program makes such a window of its own and hands it over the same way). Paints from any thread compose into
// a picture of the whole window and mark its cells; the window's own thread, on its own connection,
// copies the marked cells to the screen (within a frame of 20 ms), answers Expose from that picture and
// turns the pointer's events into the portable mouse events. No other thread ever calls Xlib.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ZK/gui/win.h"

class ZK_Win_X11 : public ZK_Win {
public:
    // How often the window's thread copies marked cells and runs its tick when nothing else happens.
    static constexpr int frameMs = 20;

    // No connection and no window yet. Host GUI thread.
    ZK_Win_X11(int32_t width, int32_t height);
    // Closes what is still open. Host GUI thread.
    ~ZK_Win_X11() override;

    // Connects to the display, creates the window as a child of parent at (0, 0) and maps it; paints
    // reach the screen from now on. False where there is no display or the server refuses the window
    // (a parent that does not exist): nothing stays open. Host GUI thread.
    bool open(unsigned long parent);
    // Starts the window's thread, which from now on handles the pointer, exposures and the tick. Host
    // GUI thread.
    void startEvents();
    // Stops it, first ending any dialog program it waits for. Host GUI thread.
    void stopEvents();
    // Stops the thread, destroys the window and closes the connection. Host GUI thread.
    void close();
    // Any thread.
    bool isOpen() const { return shown_.load(); }

    // Set before startEvents: runs on the window's thread every frame and after each batch of events
    // (the GUI side of the application).
    std::function<void()> tick;

    // Any thread: composes into the window's picture and marks the cells for the next copy.
    void redraw(const ZK_Rect& rect) override;
    void redrawNoWait(const ZK_Rect& rect) override;

    // For tests, on the thread that opened the window: the X window (0 while closed) and whether
    // pixels go through shared memory. Any thread: whether stopEvents has asked the window's thread to
    // stop (it may still be busy with the event in hand).
    unsigned long xWindow() const;
    bool sharedMemory() const;
    bool stopping() const { return stop_.load(); }

private:
    struct Connection;  // the Xlib side, kept out of this header
    class Target : public ZK_Win_Target {
    public:
        explicit Target(ZK_Win_X11& w) : w_(w) {}
        void copy(const ZK_Pic<ZK_Pix_A32>& back, const ZK_Rect& area, int32_t bx, int32_t by) override;

    private:
        ZK_Win_X11& w_;
    };

    void run();
    void handleEvents(bool modal);
    void markDirty(const ZK_Rect& rect);  // under the paint lock
    void flush();

    std::unique_ptr<Connection> x_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> shown_{false};
    int wake_ = -1;                 // an eventfd that ends the thread's wait
    Target target_{*this};
    ZK_Pic<ZK_Pix_A32> screen_;     // the whole window as composed; under the paint lock
    std::vector<uint8_t> dirty_;    // one mark per cell, under the paint lock
    std::vector<ZK_Pix_A32> rows_;  // scratch for the copy out of screen_
};
