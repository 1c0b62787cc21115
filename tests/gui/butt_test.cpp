/*
 * Puts a button over a solid background in a test window and checks its state from two sides: -val
 * commands and simulated mouse presses. A press either toggles the button itself or, when a value
 * record is attached, writes the wanted state there and leaves the button for a later command to
 * change.
 */
#include <gtest/gtest.h>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_butt.h"
#include "ZK/gui/wid_pic.h"
#include "gui/counting_value.h"
#include "gui/gui_util.h"

using gui_test::Window;

namespace {
// The picture fills the whole window, so a pixel read inside the button is its strip blended over
// a known colour.
struct ButtonWindow : Window {
    ButtonWindow() : Window(64, 64) {
        attach(make<ZK_Wid_Pic>("ZK_Wid_Pic -w 64 -h 64 -res tg_solid"));
    }
    uint32_t frameShown() { return px(24, 24); }  // 0x..80.... off, 0x....C0.. on, over the background
};
}  // namespace

TEST(Button, ValSwitchesOnlyOnAChangeAndCallsComOnce) {
    ButtonWindow t;
    int calls = 0;
    auto* b = t.attach(t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 20 -t 20 -w 8 -h 8 -res tg_butt -com %o -dat %o",
                                           reinterpret_cast<void*>(&count_com), &calls));
    t.paint();
    // Drops the copies made by the first paint, so the count below covers the command alone.
    t.win.clearCopies();
    ZK_cmd("ZK_Wid_Butt %o -val 0", b);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.win.cellCopies(), 0) << "not even a repaint";
    struct Step {
        const char* command;
        bool on;
        int calls;
    };
    // Any nonzero value means on, fractions included: .5 after 2 is no change and makes no call,
    // while .5 after 0. switches on and makes the third.
    for (const Step& s : {Step{"ZK_Wid_Butt %o -val 2", true, 1}, {"ZK_Wid_Butt %o -val .5", true, 1},
                          {"ZK_Wid_Butt %o -val 0.", false, 2}, {"ZK_Wid_Butt %o -val .5", true, 3}}) {
        ZK_cmd(s.command, b);
        EXPECT_EQ(b->state.load(), s.on) << s.command;
        EXPECT_EQ(b->frame.load(), s.on ? 1 : 0);
        EXPECT_EQ(calls, s.calls) << s.command;
        EXPECT_EQ(t.frameShown() & 0x00FFFF00, s.on ? 0x0000BF00u : 0x007F0000u);
    }
    float answer = -1;
    // Answers the state as 1, not the .5 that was last given.
    ZK_cmd("ZK_Wid_Butt %o -val", b, &answer);
    EXPECT_EQ(answer, 1.0f);
}

TEST(Button, PressWithVarAsksWithoutChanging) {
    ButtonWindow t;
    CountingValue var;
    var.kind = 6;  // a switch record keeps its kind
    int dat = 0;
    auto* b = t.attach(t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 20 -t 20 -w 8 -h 8 -res tg_butt -var %o -dat %o", &var, &dat));
    t.win.mouseMove(24, 24);
    t.win.mouseDown(24, 24);
    t.win.mouseUp();
    EXPECT_EQ(var.notified, 1);
    EXPECT_EQ(var.lastUser, &dat);
    EXPECT_EQ(var.asInt(), 1);
    EXPECT_EQ(var.kind, 6);
    EXPECT_FALSE(b->state.load());
    EXPECT_EQ(b->frame.load(), 0);
    // Changes the button without notifying the record: the count goes from 1 to 2 across this
    // command and the press after it.
    ZK_cmd("ZK_Wid_Butt %o -val 1", b);
    t.win.mouseDown(24, 24);
    EXPECT_EQ(var.asInt(), 0) << "on: the press asks for off";
    EXPECT_EQ(var.notified, 2);
}

TEST(Button, PressWithoutVarToggles) {
    ButtonWindow t;
    auto* b = t.attach(t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 20 -t 20 -w 8 -h 8 -res tg_butt"));
    t.win.mouseMove(24, 24);
    for (bool expected : {true, false, true}) {
        t.win.mouseDown(24, 24);
        t.win.mouseUp();
        EXPECT_EQ(b->state.load(), expected);
    }
}

TEST(Button, TransparentPixelsTakeNeitherHighlightNorPress) {
    ButtonWindow t;
    auto* b = t.attach(t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 20 -t 20 -w 8 -h 8 -res tg_butt"));
    // The button covers 20 to 27 both ways, so this is its last pixel: inside the rectangle, and
    // turned down for its alpha alone.
    t.win.mouseMove(27, 27);  // alpha 127
    EXPECT_EQ(t.win.hot.load(), nullptr);
    t.win.mouseDown(27, 27);
    t.win.mouseUp();
    EXPECT_FALSE(b->state.load());
    // Without a strip a button draws nothing and is never hit.
    auto* empty = t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 40 -t 40 -w 8 -h 8");
    EXPECT_FALSE(empty->hitTest(2, 2));
}
