#include <gtest/gtest.h>

#include "ZK/gui/pic.h"
#include "ZK/gui/vid.h"
#include "gui/gui_util.h"

using gui_test::at;

TEST(Blend, DivisorIs256AndTheShiftRoundsDown) {
    struct Case {
        uint32_t src, dst, expected;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0xFF000000, 0xFFFEFEFE},  // white over black: 254, alpha stays 255
        {0xFF000000, 0xFFFFFFFF, 0xFF000000},  // black over white: exactly 0
        {0xFF102030, 0x00000000, 0xFE0F1F2F},  // opaque over transparent leaves alpha 254
        {0x80FFFFFF, 0x00000000, 0x407F7F7F},  // alpha 128 over alpha 0 leaves alpha 64
        {0x00FFFFFF, 0x12345678, 0x12345678},  // alpha 0 changes nothing
        {0x80000000, 0xFF0000FF, 0xBF00007F},  // (0 - 255) * 128 >> 8 = -128, (128 - 255) * 128 >> 8 = -64
    };
    for (const Case& c : cases) {
        ZK_Pix_A32 d = ZK_Pix_A32::from(c.dst);
        zk_blend(d, ZK_Pix_A32::from(c.src));
        EXPECT_EQ(d.argb(), c.expected) << std::hex << c.src << " over " << c.dst;
    }
}

TEST(Picture, DrawWrapsTheSourceAndClipsTheDestination) {
    ZK_Pic<ZK_Pix_A32> src, dst;
    const gui_fixtures::Bytes p10 = gui_fixtures::p10();
    ASSERT_TRUE(src.map(p10.data()));
    ASSERT_EQ(src.width, 10);
    gui_test::fill(dst, 30, 12, 0xFF000000);
    zk_draw(src, dst, 2, 1, {0, 0, 25, 10});
    // Columns 0-9, 0-9, 0-4 of the source, from x = 2.
    for (int u = 0; u < 25; ++u) EXPECT_EQ(at(dst, 2 + u, 1), gui_test::over(src, u % 10, 0, 0xFF000000)) << u;
    EXPECT_EQ(at(dst, 27, 1), 0xFF000000u);
    EXPECT_EQ(at(dst, 1, 1), 0xFF000000u);
    EXPECT_EQ(at(dst, 2, 0), 0xFF000000u);
    // Negative source coordinates wrap too; what falls outside the destination is not written.
    zk_draw(src, dst, -3, 10, {-1, -1, 9, 9});
    EXPECT_EQ(at(dst, 0, 10), gui_test::over(src, 2, 9, 0xFF000000));
    EXPECT_EQ(at(dst, 0, 11), gui_test::over(src, 2, 0, 0xFF000000));
}

TEST(Picture, MapRefusesTheOtherFormatAndKeepsThePicture) {
    gui_test::Reports reports;
    ZK_Pic<ZK_Pix_A32> pic;
    const gui_fixtures::Bytes vf = gui_fixtures::knob();
    EXPECT_FALSE(pic.map(vf.data()));
    EXPECT_EQ(pic.pixels, nullptr);
    EXPECT_EQ(pic.width, 0);
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_EQ(reports.seen[0].caption, "ERROR");
    const std::string& t = reports.seen[0].text;
    EXPECT_EQ(t.rfind("Error: Invalid ZKIF header\nFile: projects/ZK/ZK/Pic/Base\nLine: 21\nProc: ZK_Pic_Base<TPix>::map\n", 0), 0u) << t;

    ZK_Vid vid;
    const gui_fixtures::Bytes p10 = gui_fixtures::p10();
    EXPECT_FALSE(vid.map(p10.data()));
    EXPECT_EQ(vid.frameCount, 0);
    ASSERT_EQ(reports.seen.size(), 2u);
    EXPECT_EQ(reports.seen[1].text.rfind("Error: Invalid ZKVF header\nFile: projects/ZK/ZK/Vid\nLine: 14\nProc: ZK_Vid::map\n", 0), 0u);
    // A missing resource was reported by ZK_resource already: map only answers false.
    EXPECT_FALSE(pic.map(nullptr));
    EXPECT_EQ(reports.seen.size(), 2u);
}

TEST(Strip, IndexTableRunsFrameByFrameRowByRow) {
    // W = 40, H = 24: 10 x 6 = 60 entries per frame, frame 1 starting at entry 60. Each tile position
    // of each frame gets its own colour, so every pixel tells where it was read from.
    const gui_fixtures::Bytes b = gui_fixtures::zkvf(40, 24, 2, [](int f, int x, int y) {
        return 0xFF000000u | uint32_t(f) << 16 | uint32_t(y / 4) << 8 | uint32_t(x / 4);
    });
    ZK_Vid vid;
    ASSERT_TRUE(vid.map(b.data()));
    EXPECT_EQ(vid.columns() * vid.rows(), 60);
    EXPECT_EQ(vid.tileCount, 120);
    EXPECT_EQ(vid.indexTable[60], 60);
    EXPECT_EQ(vid.pixel(1, 0, 0).argb(), 0xFF010000u);
    EXPECT_EQ(vid.pixel(1, 39, 23).argb(), 0xFF010509u);
    EXPECT_EQ(vid.pixel(0, 17, 9).argb(), 0xFF000204u);
    for (auto [f, x, y] : {std::tuple{2, 0, 0}, {-1, 0, 0}, {0, 40, 0}, {0, 0, 24}, {0, -1, 3}})
        EXPECT_EQ(vid.pixel(f, x, y).argb(), 0u) << f << " " << x << " " << y;
}

TEST(Strip, DrawTakesOnlyThePartInsideTheFrame) {
    const gui_fixtures::Bytes b = gui_fixtures::knob();
    ZK_Vid vid;
    ASSERT_TRUE(vid.map(b.data()));
    ZK_Pic<ZK_Pix_A32> dst;
    gui_test::fill(dst, 12, 12, 0xFF0000FF);
    // Rectangle (5, 5, 20, 20) reaches past the 8x8 frame: only (5..7, 5..7) is drawn, at (1, 1).
    vid.draw(3, dst, 1, 1, {5, 5, 20, 20});
    const uint32_t frame3 = 0xFF000000u | 60u << 16 | 195u << 8;
    ZK_Pix_A32 expect = ZK_Pix_A32::from(0xFF0000FF);
    zk_blend(expect, ZK_Pix_A32::from(frame3));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 4;
            EXPECT_EQ(at(dst, x, y), inside ? expect.argb() : 0xFF0000FFu) << x << "," << y;
        }
    // Frames outside 0..F-1 draw nothing.
    vid.draw(10, dst, 0, 0, {0, 0, 8, 8});
    vid.draw(-1, dst, 0, 0, {0, 0, 8, 8});
    EXPECT_EQ(at(dst, 5, 5), 0xFF0000FFu);
}
