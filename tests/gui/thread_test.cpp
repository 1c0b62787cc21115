// Paints from one thread never race with level updates, attaching and detaching on others. Run it
// under ThreadSanitizer (the tsan preset) to see that.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_knob.h"
#include "ZK/gui/wid_pal.h"
#include "ZK/gui/wid_pic.h"
#include "gui/gui_util.h"

TEST(Threads, PaintsLevelsAndAttachmentsDoNotOverlap) {
    gui_test::Window t(128, 64);
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 128 -h 64 -res tg_solid"));
    auto* pal = t.attach(t.make<ZK_Wid_Pal>("ZK_Wid_Pal -l 60 -t 10 -w 8 -h 4 -res tg_pal"));
    auto* knob = t.make<ZK_Wid_Knob>("ZK_Wid_Knob -l 10 -t 10 -w 4 -h 4 -res tg_dial -mn 0 -mx 1");
    ZK_Wid_Pal_Line line;
    ZK_cmd("ZK_Wid_Pal %o -ln %o -cg 0x000000FF -ch r -bg 0x00606060 -mn 1 -mx 8 -fg 0xFFC0E0FF -rl .875 -rg 0xFFFF4040", pal, &line);
    std::atomic<bool> stop{false};
    std::thread painter([&] {
        // A screen repaints now and then, not back to back: pause so the lock is not held all the time.
        while (!stop.load()) {
            t.paint();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    std::thread audio([&] {
        for (int i = 0; i < 2000; ++i) pal->levelNoWait(static_cast<float>(i % 9) / 8.0f);
    });
    for (int i = 0; i < 300; ++i) {
        ZK_cmd("ZK_Wid %o -win %o", knob, &t.win);
        ZK_cmd("ZK_Wid_Knob %o -val %f", knob, (i % 10) / 10.0);
        pal->level(static_cast<float>(i % 5) / 4.0f, false);
        ZK_cmd("ZK_Wid %o -win 0", knob);
        ZK_cmd("ZK_Wid %o -win 0", pal);
        pal->level(0.5f, true);
        ZK_cmd("ZK_Wid %o -win %o", pal, &t.win);
    }
    audio.join();
    stop.store(true);
    painter.join();
    pal->level(1.0f, false);
    t.paint();
    EXPECT_EQ(pal->pic.at(7, 0).argb(), 0xFFFF4040u);
    EXPECT_EQ(t.win.widgets.count, 2);
}
