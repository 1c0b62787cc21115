/*
 * Exercises the window's grid of 64x64 cells, its painting, hit testing and mouse handling.
 * Attaching enters a widget in the window's list and in the cells its rectangle covers; painting
 * composes cell by cell in attach order, while a hit test prefers the later widget unless its
 * alpha refuses the point. A mouse move picks the hot widget, a press captures it if it is
 * enabled, and a release, a leave or a detach ends the capture. Expected pixels in the paint tests
 * come from the same blend and scale functions, so those tests pin order and composition.
 */
#include <gtest/gtest.h>

#include "ZK/gui/wid_butt.h"
#include "ZK/gui/wid_knob.h"
#include "ZK/gui/wid_pic.h"
#include "ZK/gui/win.h"
#include "gui/gui_util.h"

using gui_test::Window;

namespace {
// Walks the entries of column c, row r and stops at the first match, so the answer is presence,
// not a number of entries.
bool in_cell(ZK_Win& win, int c, int r, ZK_Wid* w) {
    for (ZK_Wid* o : win.cell(c, r).owners<ZK_Wid>())
        if (o == w) return true;
    return false;
}
}  // namespace

TEST(Window, GridCoversTheWindowInWholeCells) {
    struct Case {
        int w, h, columns, rows;
    };
    // Partial cells count as whole ones: 858 / 64 is 13.4 and gives 14 columns, 280 / 64 is 4.4
    // and gives 5 rows, while exactly 64 stays at 1.
    for (const Case& c : {Case{65, 64, 2, 1}, {64, 64, 1, 1}, {858, 280, 14, 5}, {1, 129, 1, 3}}) {
        ZK_Win win(c.w, c.h);
        EXPECT_EQ(win.columns, c.columns) << c.w;
        EXPECT_EQ(win.rows, c.rows) << c.h;
    }
}

TEST(Window, WidgetsRegisterInTheCellsTheirRectangleCovers) {
    Window t(200, 130);
    struct Case {
        int left, top, width, height;
        std::vector<std::pair<int, int>> cells;
    };
    // The 200x130 window has 4 columns and 3 rows. Right and bottom edges are exclusive: 60 + 10 =
    // 70 passes 64 and takes two columns, but 64 + 64 = 128 does not enter column 2. The last
    // widget spans -30 to -10, wholly left of the window, and is still entered in column 0.
    const Case cases[] = {
        {60, 0, 10, 10, {{0, 0}, {1, 0}}},
        {64, 0, 64, 64, {{1, 0}}},
        {190, 120, 100, 100, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}},  // limited to the grid
        {-30, 10, 20, 10, {{0, 0}}},
    };
    for (const Case& c : cases) {
        auto* w = t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l %i -t %i -w %i -h %i", c.left, c.top, c.width, c.height);
        t.attach(w);
        EXPECT_EQ(w->cellCount, static_cast<int>(c.cells.size())) << c.left;
        for (auto [col, row] : c.cells) EXPECT_TRUE(in_cell(t.win, col, row, w)) << c.left << ": " << col << "," << row;
        // Attaching again re-registers instead of duplicating entries.
        t.attach(w);
        EXPECT_EQ(w->cellCount, static_cast<int>(c.cells.size()));
        int entries = 0;
        for (int r = 0; r < t.win.rows; ++r)
            for (int col = 0; col < t.win.columns; ++col) entries += in_cell(t.win, col, r, w);
        // Counting over the whole grid also catches an entry left in a cell outside the expected
        // list.
        EXPECT_EQ(entries, w->cellCount);
    }
    // Four widgets, each attached twice, are in the list once each.
    EXPECT_EQ(t.win.widgets.count, 4);
}

TEST(Window, PaintComposesInAttachOrderAcrossCells) {
    Window t(150, 70);
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 150 -h 70 -res tg_solid"));
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l 58 -t 60 -w 25 -res tg_p10"));
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l 60 -t 62 -res tg_half"));
    t.paint();
    // The model: one 64x64 back buffer, each cell's area cleared to transparent black before its
    // pictures are drawn in attach order, cells from the bottom row up, each row from the left.
    ZK_Pic<ZK_Pix_A32> model, back, solid, p10, half;
    const auto bs = gui_fixtures::solid(), bp = gui_fixtures::p10(), bh = gui_fixtures::half();
    solid.map(bs.data());
    p10.map(bp.data());
    half.map(bh.data());
    struct Placed {
        ZK_Pic<ZK_Pix_A32>* pic;
        ZK_Rect r;
    };
    // The rectangles repeat the options above, with sizes not given taken from the pictures: 58 +
    // 25 = 83 across, 60 + 10 = 70 down, and 6x6 for the last one.
    const Placed placed[] = {{&solid, {0, 0, 150, 70}}, {&p10, {58, 60, 83, 70}}, {&half, {60, 62, 66, 68}}};
    gui_test::fill(model, 150, 70, 0);
    gui_test::fill(back, 64, 64, 0);
    for (int row = 1; row >= 0; --row)
        for (int col = 0; col < 3; ++col) {
            // Edge cells are cut to the window: the last column is 128 to 150, the lower row 64 to
            // 70.
            const ZK_Rect cell = ZK_Rect{col * 64, row * 64, col * 64 + 64, row * 64 + 64}.intersect({0, 0, 150, 70});
            for (int y = cell.top; y < cell.bottom; ++y)
                for (int x = cell.left; x < cell.right; ++x) back.at(x - col * 64, y - row * 64) = ZK_Pix_A32{};
            for (const Placed& p : placed) {
                const ZK_Rect part = p.r.intersect(cell);
                // The target is relative to the cell, the source to the picture. In column 1 the
                // second picture's part starts at x = 64, so it is drawn at 0 from source column
                // 64 - 58 = 6; source columns past its 10 pixels repeat it.
                if (!part.empty()) zk_draw(*p.pic, back, part.left - col * 64, part.top - row * 64, part.shifted(-p.r.left, -p.r.top));
            }
            for (int y = cell.top; y < cell.bottom; ++y)
                for (int x = cell.left; x < cell.right; ++x) model.at(x, y) = back.at(x - col * 64, y - row * 64);
        }
    int differ = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 150; ++x) differ += t.px(x, y) != gui_test::at(model, x, y);
    EXPECT_EQ(differ, 0);
    // Three columns by two rows, each cell copied to the window once.
    EXPECT_EQ(t.win.cellCopies(), 6);
}

TEST(Window, APartialRepaintShowsWhatAWholePaintShows) {
    // A background that is not opaque: what shows through must not depend on what was painted before.
    Window t(150, 70);
    // With a translucent background, blending a second time over the earlier result instead of a
    // cleared cell would change the pixels.
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 150 -h 70 -res tg_half"));
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -l 58 -t 20 -w 25 -res tg_p10"));
    t.paint();
    std::vector<uint32_t> whole;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 150; ++x) whole.push_back(t.px(x, y));
    // One pixel column inside a cell, one pixel row through all three columns, and a strip across
    // the cell border at x = 64. Pixels outside the strip are compared too, so a redraw must leave
    // them as they were.
    for (const ZK_Rect& r : {ZK_Rect{100, 0, 101, 70}, ZK_Rect{0, 30, 150, 31}, ZK_Rect{63, 5, 66, 40}}) {
        t.win.redraw(r);
        int differ = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 150; ++x) differ += t.px(x, y) != whole[static_cast<size_t>(y) * 150 + x];
        EXPECT_EQ(differ, 0) << r.left << "," << r.top;
    }
}

TEST(Window, HitTestGoesToTheLaterWidgetUnlessItsAlphaRefuses) {
    Window t(64, 64);
    auto* bg = t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 64 -h 64 -res tg_solid"));
    auto* knob = t.attach(t.make<ZK_Wid_Knob>("ZK_Wid_Knob -l 10 -t 10 -w 8 -h 8 -res tg_knob"));
    auto* butt = t.attach(t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 10 -t 10 -w 8 -h 8 -res tg_butt"));
    // Alpha is looked up in the widget's own coordinates: (12, 12) is pixel (2, 2) of both 8x8
    // widgets, and (17, 17) is their last pixel, (7, 7).
    EXPECT_EQ(t.win.widgetAt(12, 12), butt);
    EXPECT_EQ(t.win.widgetAt(11, 11), knob) << "the button's corner is transparent";
    EXPECT_EQ(t.win.widgetAt(17, 17), knob) << "alpha 127 refuses the point";
    EXPECT_EQ(t.win.widgetAt(10, 10), bg) << "both are transparent there";
    EXPECT_EQ(t.win.widgetAt(30, 30), bg);
    ZK_cmd("ZK_Wid %o -vis 0", butt);
    EXPECT_EQ(t.win.widgetAt(12, 12), knob) << "an invisible widget is not hit";
}

TEST(Window, HotAndDisabledPixelRule) {
    struct Case {
        uint32_t in;
        bool enabled;
        uint32_t out;
    };
    // For enabled pixels the rule switches after alpha 170, the largest whose 1.5-fold still fits
    // in 255. The cap in the third row comes from 0xC0: 192 * 1.5 = 288. Disabled pixels lose only
    // alpha: 255 * 0.4 = 102, which is 0x66. Alpha 0 stays 0, so a transparent pixel never lights
    // up.
    const Case cases[] = {
        {0xAA102030, true, 0xFF102030},   // 170 * 1.5 = 255: alpha grows, colours stay
        {0xAB102030, true, 0xAB183048},   // 171: alpha stays, colours x1.5
        {0xFEC08010, true, 0xFEFFC018},   // capped at 255
        {0xFF808080, false, 0x66808080},  // disabled keeps 40% of the alpha
        {0x0B808080, false, 0x04808080},  // 11 * 0.4 = 4.4, truncated
        {0x00FFFFFF, true, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        ZK_Pix_A32 p = ZK_Pix_A32::from(c.in);
        zk_scale_pixel(p, c.enabled);
        EXPECT_EQ(p.argb(), c.out) << std::hex << c.in;
    }
}

TEST(Window, HotWidgetIsDrawnThroughTheScratchPicture) {
    Window t(64, 64);
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 64 -h 64 -res tg_solid"));
    auto* butt = t.attach(t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 20 -t 20 -w 8 -h 8 -res tg_butt"));
    t.paint();
    // Both are read before the pointer moves; (40, 40) lies outside the button, which ends at 27.
    const uint32_t plain = t.px(24, 24), below = t.px(40, 40);
    t.win.mouseMove(24, 24);
    EXPECT_EQ(t.win.hot.load(), butt);
    // Button pixel 0xFF800000 drawn into the cleared scratch (alpha 254), scaled x1.5 (alpha stays,
    // red 0x7F -> 0xBE), then blended over the background.
    ZK_Pix_A32 s{};
    zk_blend(s, ZK_Pix_A32::from(0xFF800000));
    zk_scale_pixel(s, true);
    ZK_Pix_A32 expect = ZK_Pix_A32::from(below);
    zk_blend(expect, s);
    EXPECT_EQ(t.px(24, 24), expect.argb());
    // Makes sure the highlight changes the pixel at all; otherwise the check that it goes away
    // again would prove nothing.
    EXPECT_NE(t.px(24, 24), plain);
    // A picture under the pointer makes no widget hot and takes the highlight away.
    t.win.mouseMove(40, 40);
    EXPECT_EQ(t.win.hot.load(), nullptr);
    EXPECT_EQ(t.px(24, 24), plain);
}

TEST(Window, PressesReachOnlyTheHotEnabledWidget) {
    Window t(64, 64);
    t.attach(t.make<ZK_Wid_Pic>("ZK_Wid_Pic -w 64 -h 64 -res tg_solid"));
    auto* butt = t.attach(t.make<ZK_Wid_Butt>("ZK_Wid_Butt -l 20 -t 20 -w 8 -h 8 -res tg_butt"));
    // No hot widget: the mouse is captured, no widget is.
    t.win.mouseDown(40, 40);
    EXPECT_TRUE(t.win.mouseCaptured);
    EXPECT_EQ(t.win.captured.load(), nullptr);
    t.win.mouseUp();
    EXPECT_FALSE(t.win.mouseCaptured);
    // Hot but disabled: nothing.
    t.win.mouseMove(24, 24);
    // The button became hot while enabled, so the press below is refused for being disabled and
    // not for want of a hot widget.
    ZK_cmd("ZK_Wid %o -enabled 0", butt);
    t.win.mouseDown(24, 24);
    EXPECT_EQ(t.win.captured.load(), nullptr);
    EXPECT_FALSE(butt->state.load());
    t.win.mouseUp();
    // Enabled: the press toggles it, the release ends the capture.
    ZK_cmd("ZK_Wid %o -enabled 1", butt);
    t.win.mouseDown(24, 24);
    EXPECT_EQ(t.win.captured.load(), butt);
    EXPECT_TRUE(butt->state.load());
    // Here the capture ends by the pointer leaving the window, with no mouseUp.
    t.win.mouseLeave();
    EXPECT_EQ(t.win.captured.load(), nullptr);
    EXPECT_TRUE(t.win.leaveTracked);
}

TEST(Window, MovesAreClampedUnlessAWidgetHoldsTheCapture) {
    Window t(64, 64);
    auto* knob = t.attach(t.make<ZK_Wid_Knob>("ZK_Wid_Knob -l 0 -t 20 -w 8 -h 8 -res tg_knob"));
    t.win.mouseMove(-5, 24);  // handled as x = 0
    EXPECT_EQ(t.win.hot.load(), knob);
    t.win.mouseDown(2, 24);
    ASSERT_EQ(t.win.captured.load(), knob);
    t.win.mouseMove(-5, 24);  // passed on as -5 - left: the drag passes frame 0 and re-anchors there
    // The knob's left is 0, so the widget sees -5 - 0 = -5; a clamped move would have given 0.
    EXPECT_EQ(knob->dragX, -5);
    EXPECT_EQ(knob->frame.load(), 0);
    t.win.mouseMove(-5, 300);
    // y = 300 is far below the 64-pixel window and still arrives whole, less the knob's top.
    EXPECT_EQ(knob->dragY, 300 - 20);
    t.win.mouseUp();
}

TEST(Window, DetachingClearsTheMouseStateAndDestroyingDetaches) {
    // On the heap, so that the window can be destroyed while the widget lives on.
    auto* win = new ZK_Win_Headless(64, 64);
    ZK_Wid_Butt* butt = nullptr;
    ASSERT_EQ(ZK_cmd("ZK_Wid_Butt -l 20 -t 20 -w 8 -h 8 -res tg_butt -win %o", &butt, win), ZK_OK);
    win->mouseMove(24, 24);
    win->mouseDown(24, 24);
    ASSERT_EQ(win->captured.load(), butt);
    ZK_cmd("ZK_Wid %o -win 0", butt);
    EXPECT_EQ(win->hot.load(), nullptr);
    EXPECT_EQ(win->captured.load(), nullptr);
    EXPECT_EQ(butt->cellCount, 0);
    // Attached again so that the window's destructor has a widget to detach.
    ZK_cmd("ZK_Wid %o -win %o", butt, win);
    delete win;
    // The window does not own its widgets: the button outlives it and needs its own -delete below.
    EXPECT_EQ(butt->window.load(), nullptr);
    EXPECT_EQ(butt->cellCount, 0);
    ZK_cmd("%o -delete", butt);
}
