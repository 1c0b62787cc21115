// Shared pieces of the GUI tests: a recorder for error reports and pictures mapped from memory.
#pragma once
#include <string>
#include <vector>

#include "ZK/gui/pic.h"
#include "gui/fixtures.h"
#include "support/message_reports.h"

namespace gui_test {

using Reports = MessageReports;

inline uint32_t at(const ZK_Pic_Base<ZK_Pix_A32>& p, int x, int y) { return p.at(x, y).argb(); }

// A pixel of p at (x, y) as it looks after its blend over dst (0xAARRGGBB).
inline uint32_t over(const ZK_Pic_Base<ZK_Pix_A32>& p, int x, int y, uint32_t dst) {
    ZK_Pix_A32 d = ZK_Pix_A32::from(dst);
    zk_blend(d, p.at(x, y));
    return d.argb();
}

// An owned picture filled with one colour.
inline void fill(ZK_Pic_Base<ZK_Pix_A32>& p, int w, int h, uint32_t argb) {
    p.resize(w, h);
    for (int i = 0; i < w * h; ++i) p.pixels[i] = ZK_Pix_A32::from(argb);
}

}  // namespace gui_test

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid.h"
#include "platform/headless/win_headless.h"

namespace gui_test {

// A headless window and helpers that make and attach widgets by command, as the application does.
class Window {
public:
    Window(int w, int h) : win(w, h) {}
    ~Window() {
        for (auto it = made.rbegin(); it != made.rend(); ++it) ZK_cmd("%o -delete", *it);
    }
    // Creates a widget with the command (its arguments follow) and remembers it for deletion.
    template <class T, class... A>
    T* make(const char* command, A... args) {
        T* w = nullptr;
        EXPECT_EQ(ZK_cmd(command, &w, args...), ZK_OK) << command;
        made.push_back(w);
        return w;
    }
    template <class T>
    T* attach(T* w) {
        EXPECT_EQ(ZK_cmd("ZK_Wid %o -win %o", w, &win), ZK_OK);
        return w;
    }
    void paint() { win.redraw({0, 0, win.width, win.height}); }
    uint32_t px(int x, int y) const { return win.screen.at(x, y).argb(); }

    ZK_Win_Headless win;
    std::vector<ZK_Wid*> made;
};

}  // namespace gui_test
