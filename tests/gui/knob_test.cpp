/*
 * Drives a knob by text commands and direct mouse calls, and checks which strip frame it lands on
 * and which value is read back from that frame. With the 100 frames of tg_dial, answers come in
 * steps of 1/99 of the range. Two tests also attach the knob to a headless window and compare
 * painted pixels, one of them following a drag through the report to its owner and the command
 * that answers it.
 */
#include <gtest/gtest.h>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_knob.h"
#include "gui/counting_value.h"
#include "gui/gui_util.h"

using gui_test::Window;

namespace {
// The red channel of an opaque strip pixel with red r after its blend over the black back buffer.
uint32_t shown_red(uint32_t r) { return r * 255 >> 8; }
}  // namespace

TEST(Knob, ValuesMapLinearlyOntoFramesAndReadBackQuantised) {
    struct Case {
        float mn, mx, val;
        int frame;
        float answer;
    };
    // The frame is (val - mn) / (mx - mn) * 99 cut toward zero, and the answer is mn + frame * (mx
    // - mn) / 99. From 100 to 2, the value 51 gives 49.5, so frame 49 and answer 51.494949. At
    // -0.005 the product -0.495 becomes 0, where rounding down would give -1. Equal bounds leave
    // nothing to divide by and give frame 0.
    const Case cases[] = {
        {0, 1, 0.5f, 49, 0.49494949f},  {0, 1, 1, 99, 1.0f},          {100, 2, 2, 99, 2.0f},
        {100, 2, 51, 49, 51.494949f},   {0, -55, -20, 36, -20.0f},    {0, 1, -0.005f, 0, 0.0f},
        {0, 1, 1.2f, 118, 1.1919192f},  {5, 5, 3, 0, 5.0f},           {.9f, .3f, .6f, 49, 0.6030303f},
    };
    Window t(64, 64);
    for (const Case& c : cases) {
        auto* k = t.make<ZK_Wid_Knob>("ZK_Wid_Knob -w 4 -h 4 -res tg_dial -mn %f -mx %f", double(c.mn), double(c.mx));
        float answer = -1;
        ZK_cmd("ZK_Wid_Knob %o -val %f -val", k, double(c.val), &answer);
        EXPECT_EQ(k->frame.load(), c.frame) << c.mn << ".." << c.mx << " val " << c.val;
        EXPECT_EQ(answer, c.answer) << c.mn << ".." << c.mx << " val " << c.val;
    }
}

TEST(Knob, WithoutAStripValChangesNothing) {
    Window t(64, 64);
    auto* k = t.make<ZK_Wid_Knob>("ZK_Wid_Knob -mn 0 -mx 1");
    float answer = -1;
    ZK_cmd("ZK_Wid_Knob %o -val .7 -val", k, &answer);
    EXPECT_EQ(k->frame.load(), 0);
    EXPECT_EQ(answer, 0.0f);
}

TEST(Knob, BoundsGivenAfterTheStripKeepTheValue) {
    Window t(64, 64);
    auto* k = t.make<ZK_Wid_Knob>("ZK_Wid_Knob -res tg_dial -mn 0 -mx 1 -val .5");
    ASSERT_EQ(k->frame.load(), 49);
    const float before = k->value();
    // Frame 49 stands for 49/99 = 0.4949; on the range 0..2 that is 24.5 frames, cut to 24.
    ZK_cmd("ZK_Wid_Knob %o -mx 2", k);
    EXPECT_EQ(k->frame.load(), k->frameFor(before));
    EXPECT_EQ(k->frame.load(), 24);
    // Before the strip, bounds are only stored.
    auto* j = t.make<ZK_Wid_Knob>("ZK_Wid_Knob -mn 10 -mx 20 -res tg_dial");
    EXPECT_EQ(j->frame.load(), 0);
    EXPECT_EQ(j->minimum, 10.0f);
}

TEST(Knob, DragsStepOneFramePerPixelAndReanchorAtTheLimits) {
    Window t(64, 64);
    auto* k = t.make<ZK_Wid_Knob>("ZK_Wid_Knob -w 4 -h 4 -res tg_dial -mn 0 -mx 99");
    struct Step {
        int x, y, frame;
    };
    struct Case {
        int start, sx, sy;
        std::vector<Step> moves;
    };
    // Right and up add frames, left and down take them away: 40 + 5 + 3 = 48. Past a limit the
    // anchor moves to the pointer: 95 + 10 stops at 99 with x = 20 as the new origin, so going
    // back 5 pixels gives 94 at once.
    const Case cases[] = {
        {40, 10, 10, {{15, 7, 48}}},
        {40, 10, 10, {{5, 20, 25}}},
        {95, 10, 10, {{20, 10, 99}, {15, 10, 94}}},
        {3, 10, 10, {{10, 30, 0}, {10, 28, 2}}},
    };
    for (const Case& c : cases) {
        ZK_cmd("ZK_Wid_Knob %o -val %i", k, c.start);
        ASSERT_EQ(k->frame.load(), c.start);
        k->mouseDown(c.sx, c.sy);
        for (const Step& s : c.moves) {
            k->mouseDrag(s.x, s.y);
            EXPECT_EQ(k->frame.load(), s.frame) << "from " << c.start << " to " << s.x << "," << s.y;
        }
        k->mouseUp();
    }
}

TEST(Knob, WithVarADragOnlyReportsUntilTheOwnerAnswers) {
    Window t(64, 64);
    CountingValue var;
    var.kind = 6;
    int dat = 0;
    auto* k = t.attach(t.make<ZK_Wid_Knob>("ZK_Wid_Knob -l 8 -t 8 -w 4 -h 4 -res tg_dial -mn 0 -mx 1 -var %o -dat %o", &var, &dat));
    ZK_cmd("ZK_Wid_Knob %o -val .5", k);
    t.paint();
    const uint32_t shown = t.px(9, 9);
    k->mouseDown(0, 0);
    k->mouseDrag(3, 0);
    // Measured from the press at frame 49, 3 right and 2 up make frame 54, reported as 54/99.
    k->mouseDrag(3, -2);
    EXPECT_EQ(var.notified, 2);
    EXPECT_EQ(var.lastUser, &dat);
    EXPECT_EQ(var.kind, ZK_KIND_REAL);
    EXPECT_EQ(var.extra, -1);
    EXPECT_EQ(var.asReal(), static_cast<float>(54.0L / 99.0L));
    EXPECT_EQ(t.px(9, 9), shown) << "the picture changes only when the owner answers";
    // The reported value has to land on frame 54 again; a product just under 54 would be cut to
    // 53.
    ZK_cmd("ZK_Wid_Knob %o -val %f", k, double(var.asReal()));
    EXPECT_NE(t.px(9, 9), shown);
    EXPECT_EQ(t.px(9, 9) >> 16 & 0xFF, shown_red(54));
}

TEST(Knob, ComOnEveryRefreshAndEndFramesForValuesOutsideTheRange) {
    Window t(64, 64);
    int calls = 0;
    auto* k = t.attach(t.make<ZK_Wid_Knob>("ZK_Wid_Knob -l 8 -t 8 -w 4 -h 4 -res tg_dial -mn 0 -mx 1 -com %o -dat %o",
                                           reinterpret_cast<void*>(&count_com), &calls));
    ZK_cmd("ZK_Wid_Knob %o -val .5", k);
    EXPECT_EQ(calls, 1);
    t.win.clearCopies();
    ZK_cmd("ZK_Wid_Knob %o -val 1.2", k);  // frame 118: stored, not shown, no com
    EXPECT_EQ(k->frame.load(), 118);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.win.cellCopies(), 0);
    // A later paint shows the nearest end frame (red 99), and the knob is hit there too.
    t.paint();
    EXPECT_EQ(t.px(9, 9) >> 16 & 0xFF, shown_red(99));
    EXPECT_TRUE(k->hitTest(1, 1));
    // -1 lies 99 frames below the range, so the paint shows frame 0, whose red is 0.
    ZK_cmd("ZK_Wid_Knob %o -val -1", k);
    t.paint();
    EXPECT_EQ(t.px(9, 9) >> 16 & 0xFF, 0u);
}
