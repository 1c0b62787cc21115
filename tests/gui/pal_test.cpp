/*
 * Colours the segments of an index picture as a level meter and checks single pixels after each
 * level. Options and levels go to the line selected last, so two lines can share one picture and
 * keep their own state. A new level repaints the segments between the old level and the new one.
 * The last test holds the paint lock on a second thread to see the non-waiting calls give up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_pal.h"
#include "ZK/gui/wid_pic.h"
#include "gui/gui_util.h"

using gui_test::Window;

namespace {
// The application's level meter line: segments 1..8 of tg_pal (row 0 and 1, column = segment - 1).
struct Meter : Window {
    Meter() : Window(256, 128) {
        attach(make<ZK_Wid_Pic>("ZK_Wid_Pic -w 256 -h 128 -res tg_solid"));
        pal = attach(make<ZK_Wid_Pal>("ZK_Wid_Pal -l 70 -t 10 -w 8 -h 4 -res tg_pal"));
    }
    void configure(ZK_Wid_Pal_Line& l) {
        // -ln comes first because the options after it act on the selected line. With segments
        // 1..8, level * 8 is the number of lit segments, and .875 leaves just segment 8 to the -rg
        // colour.
        ZK_cmd("ZK_Wid_Pal %o -ln %o -cg 0x000000FF -ch r -bg 0x00606060 -mn 1 -mx 8 -fg 0xFFC0E0FF -rl .875 -rg 0xFFFF4040",
               pal, &l);
    }
    void level(double v) { ZK_cmd("ZK_Wid_Pal %o -level %f", pal, v); }
    uint32_t seg(int s, int row = 0) { return pal->pic.at(s - 1, row).argb(); }
    ZK_Wid_Pal* pal;
    ZK_Wid_Pal_Line a, b;
};

constexpr uint32_t bg = 0x00606060, fg = 0xFFC0E0FF, high = 0xFFFF4040;
}  // namespace

TEST(Palette, FirstLevelPaintsTheLineUnlitAndRepaintsTwice) {
    Meter m;
    m.configure(m.a);
    EXPECT_EQ(m.a.key, 0x000000FF);
    EXPECT_EQ(m.seg(3), 0xFF0300FFu) << "index colours until the first level";
    m.win.clearCopies();
    m.level(0);
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(m.seg(s), bg) << s;
    EXPECT_EQ(m.win.cellCopies(), 2);
    EXPECT_EQ(m.win.copiedBounds(), (ZK_Rect{70, 10, 78, 14})) << "only the meter's own rectangle";
    EXPECT_EQ(m.seg(1, 2), 0xFF1100FFu) << "the other line is untouched";
}

TEST(Palette, LevelsLightSegmentsWithTheBlendAtTheLevel) {
    struct Case {
        std::vector<double> levels;
        uint32_t segments[8];
    };
    // 0.5625 * 8 = 4.5: segments 1..4 are lit and segment 5 is halfway from bg to fg, alpha
    // included: red 0x60 + 0x60 / 2 = 0x90, alpha 255 / 2 = 0x7F. At 0.55 the fraction is 0.4, so
    // alpha is 102 = 0x66.
    const Case cases[] = {
        {{0, 0.5625}, {fg, fg, fg, fg, 0x7F90A0AF, bg, bg, bg}},
        {{0, 0.55}, {fg, fg, fg, fg, 0x6686939F, bg, bg, bg}},
        {{0, 0.5625, 0.25}, {fg, fg, bg, bg, bg, bg, bg, bg}},
        {{0, 1.0}, {fg, fg, fg, fg, fg, fg, fg, high}},
        {{1.0}, {fg, fg, fg, fg, fg, fg, fg, high}},
    };
    for (const Case& c : cases) {
        Meter m;
        m.configure(m.a);
        for (double v : c.levels) m.level(v);
        for (int s = 1; s <= 8; ++s) EXPECT_EQ(m.seg(s), c.segments[s - 1]) << "level " << c.levels.back() << " segment " << s;
        // Segment 8's second pixel has index alpha 128.
        const uint32_t s8 = c.segments[7];
        // The index alpha scales the segment's own: 255 * 128 / 255 = 128 when lit, 0 for bg.
        EXPECT_EQ(m.seg(8, 1), (s8 & 0xFFFFFF) | (s8 >> 24) * 128 / 255 << 24);
    }
}

TEST(Palette, EqualLevelsRepaintOnlyTheSegmentAtTheLevel) {
    Meter m;
    m.configure(m.a);
    m.level(0.5625);
    // Marks over segments 2 and 5 show which are written again. Segment 5 returns although its
    // index colour is gone, so segments are not looked up in the current pixels.
    m.pal->pic.at(1, 0) = ZK_Pix_A32::from(0x12345678);
    m.pal->pic.at(4, 0) = ZK_Pix_A32::from(0x12345678);
    m.level(0.5625);
    EXPECT_EQ(m.seg(2), 0x12345678u);
    EXPECT_EQ(m.seg(5), 0x7F90A0AFu);
}

TEST(Palette, TwoLinesOfOnePictureAndNoLineAtAll) {
    Meter m;
    // Points to itself, so any answer written here would show.
    void* none = &none;
    ZK_cmd("ZK_Wid_Pal %o -mn 3 -mn -level 1", m.pal, &none);
    EXPECT_EQ(none, &none) << "without a line the options answer nothing";
    EXPECT_EQ(m.seg(1), 0xFF0100FFu);
    m.configure(m.a);
    m.level(0.5);
    ZK_cmd("ZK_Wid_Pal %o -ln %o -cg 0x000000FF -ch r -bg 0x00606060 -mn 17 -mx 24 -fg 0xFF00FF00 -rl 2 -rg 0", m.pal, &m.b);
    m.level(0.25);
    EXPECT_EQ(m.seg(1), fg);
    EXPECT_EQ(m.seg(5), bg);
    EXPECT_EQ(m.seg(1, 2), 0xFF00FF00u);
    EXPECT_EQ(m.seg(3, 2), 0x00606060u) << "segment 19 is the blend with frac 0";
    // The meter feed selects lines through the exported handler.
    ZK_Wid_Pal::m_ln(m.pal, ZK_value::pointer(&m.a));
    EXPECT_EQ(m.pal->line, &m.a);
    m.pal->level(1.0f, true);
    EXPECT_EQ(m.seg(8), high);
}

TEST(Palette, LevelsFarOutsideTheRangeTouchNoOtherPixels) {
    Meter m;
    m.configure(m.a);
    // 1e9 * 8 segments exceeds a 32-bit int, and even 40 would reach far past segment 8.
    for (double v : {1e9, -1e9, 40.0, -3.0}) m.level(v);
    EXPECT_EQ(m.seg(1, 2), 0xFF1100FFu);
    m.pal->levelNoWait(0.5f);
    EXPECT_EQ(m.seg(4), fg);
}

TEST(Palette, TheAudioThreadNeverWaitsForThePaintLock) {
    Meter m;
    m.configure(m.a);
    m.level(0.25);
    // Another thread holds the lock, as a long paint would.
    std::atomic<bool> held{false}, release{false};
    std::thread painter([&] {
        std::lock_guard hold(m.win.paintLock());
        held.store(true);
        while (!release.load()) std::this_thread::yield();
    });
    while (!held.load()) std::this_thread::yield();
    // release is set by this thread after both calls, so a call that waited for the lock would
    // hang the test.
    m.pal->levelNoWait(1.0f);
    m.win.redrawNoWait({0, 0, 8, 8});
    release.store(true);
    painter.join();
    // As 0.25 is kept, the later call still sees the whole step to 1.0 and lights segment 8.
    EXPECT_EQ(m.a.level, 0.25f) << "the level was dropped whole";
    EXPECT_EQ(m.seg(8), bg);
    EXPECT_EQ(m.win.skippedPaints(), 1);
    m.pal->levelNoWait(1.0f);
    EXPECT_EQ(m.seg(8), high);
    EXPECT_EQ(m.a.level, 1.0f);
}
