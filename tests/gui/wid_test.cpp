/*
 * Drives picture widgets through text commands and checks what their options store, answer and
 * paint. An option given with a value sets it; one given without a value writes its answer through
 * the next pointer argument. Pixel checks need the widget attached and a first explicit paint,
 * after which option changes repaint by themselves.
 */
#include <gtest/gtest.h>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_pic.h"
#include "gui/gui_util.h"

using gui_test::Window;

TEST(Widget, GeometryOptionsTruncateRealsAndAnswerTheirValue) {
    Window t(64, 64);
    auto* w = t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l 5.7 -t -5.7 -w 3 -h 4.9");
    EXPECT_EQ(w->left, 5);
    // Truncation goes toward zero: -5.7 gives -5, where rounding down would give -6.
    EXPECT_EQ(w->top, -5);
    EXPECT_EQ(w->height, 4);
    int32_t l = 0, top = 0;
    ZK_cmd("ZK_Wid %o -l -t", w, &l, &top);
    EXPECT_EQ(l, 5);
    EXPECT_EQ(top, -5);
}

TEST(Widget, PictureTakesItsSizeOnlyWhereNoneWasGiven) {
    Window t(64, 64);
    auto* a = t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l 2 -t 3 -res tg_p10");
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->height, 10);
    auto* b = t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 30 -res tg_p10");
    // Each size is settled on its own: the given 30 stays, the missing height becomes the
    // picture's 10.
    EXPECT_EQ(b->width, 30);
    EXPECT_EQ(b->height, 10);
    t.attach(b);
    t.paint();
    // Three copies side by side.
    for (int x = 0; x < 30; ++x) EXPECT_EQ(t.px(x, 4), gui_test::over(b->pic, x % 10, 4, 0)) << x;
    const char* name = nullptr;
    ZK_cmd("ZK_Wid_Pic %o -res", b, &name);
    EXPECT_STREQ(name, "tg_p10");
}

TEST(Widget, MissingResourceLeavesThePictureEmpty) {
    gui_test::Reports reports;
    Window t(64, 64);
    auto* w = t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l 2 -res tg_missing");
    EXPECT_EQ(w->width, 0);
    EXPECT_EQ(w->pic.pixels, nullptr);
    ASSERT_EQ(reports.seen.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(reports.seen[0].text.rfind("Error: tg_missing\n", 0), 0u);
    // A resource of the other format: the map's own message.
    t.make<ZK_Wid_Pic>("ZK_Wid_Pic -res tg_knob");
    ASSERT_EQ(reports.seen.size(), 2u);
    EXPECT_EQ(reports.seen[1].text.rfind("Error: Invalid ZKIF header\n", 0), 0u);
}

TEST(Widget, VisibilityAndEnabledRepaintAtOnce) {
    Window t(64, 64);
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 64 -h 64 -res tg_black"));
    auto* top = t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l 8 -t 8 -res tg_p10"));
    t.paint();
    // The upper picture covers 8 to 17 both ways, so (40, 40) shows the background alone.
    const uint32_t below = t.px(40, 40);
    const uint32_t shown = t.px(12, 12);
    EXPECT_EQ(shown, gui_test::over(top->pic, 4, 4, below));
    ZK_cmd("ZK_Wid %o -vis 0", top);
    EXPECT_EQ(t.px(12, 12), below) << "what lies below shows through";
    ZK_cmd("ZK_Wid %o -vis 1.0", top);  // a real is taken as its bit pattern
    EXPECT_EQ(t.px(12, 12), shown);
    ZK_cmd("ZK_Wid %o -enabled 0", top);
    // Same order as the drawing: blend into an empty pixel, scale by the disabled rule, then blend
    // over the background.
    ZK_Pix_A32 s{};
    zk_blend(s, top->pic.at(4, 4));
    zk_scale_pixel(s, false);
    ZK_Pix_A32 expect = ZK_Pix_A32::from(below);
    zk_blend(expect, s);
    EXPECT_EQ(t.px(12, 12), expect.argb());
    int32_t enabled = -1;
    ZK_cmd("ZK_Wid %o -enabled", top, &enabled);
    EXPECT_EQ(enabled, 0);
}

TEST(Widget, WinOptionAttachesDetachesAndAnswersTheWindow) {
    Window t(64, 64);
    auto* w = t.make<ZK_Wid_Pic>("ZK_Wid_Pic -res tg_p10");
    // Neither the window nor null, so the first check passes only if the command wrote here.
    void* answer = &answer;
    ZK_cmd("ZK_Wid %o -win %o -win", w, &t.win, &answer);
    EXPECT_EQ(answer, &t.win);
    EXPECT_EQ(t.win.widgets.count, 1);
    ZK_cmd("ZK_Wid %o -win 0 -win", w, &answer);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(t.win.widgets.count, 0);
    // Deleting an attached widget detaches it first.
    ZK_Wid_Pic* gone = nullptr;
    ZK_cmd("ZK_Wid_Pic -res tg_p10 -win %o", &gone, &t.win);
    EXPECT_EQ(t.win.widgets.count, 1);
    ZK_cmd("%o -delete", gone);
    EXPECT_EQ(t.win.widgets.count, 0);
    // The grid holds its own entries beside the widget list; one left here would point to the
    // deleted widget.
    EXPECT_EQ(t.win.cell(0, 0).count, 0);
}
