// The meter arithmetic and rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ZK/engine/buffer.h"
#include "plugin/meter_feed.h"

namespace {

TEST(MeterFeed, LevelDb) {
    EXPECT_TRUE(std::isinf(levelDb(0)) && levelDb(0) < 0);
    EXPECT_EQ(levelDb(1518729600), 0.0f);
    EXPECT_EQ(levelDb(-1518729600), 0.0f);
    EXPECT_EQ(levelDb(151872960), -20.0f);
    // The most negative sample has a magnitude one above the int32 range.
    EXPECT_EQ(levelDb(-2147483647 - 1),
              static_cast<float>(20.0 * std::log10(static_cast<double>(2147483648.0L / 1518729600.0L))));
}

TEST(MeterFeed, Positions) {
    struct { int32_t n; bool eightfold; int32_t k; float v; } cases[] = {
        {-1, false, 0, 0.0f},               // n' = 0: minus infinity
        {1518729599, false, 0, 1.0f},       // n' = 1518729600: 0 dB
        {1518729599, false, 6, 1.0f},       // above 1, clamped
        {2147483647, false, 0, 1.0f},       // n + 1 wraps to the most negative sample: loud
        {0, false, 0, static_cast<float>((static_cast<long double>(levelDb(1)) + 72) * (1.0L / 72))},
        {189841199, true, 0, 1.0f},         // 8n + 1 = 1518729593, just under 0 dB, rounds to 1
        {-1, true, 0, static_cast<float>((static_cast<long double>(levelDb(-7)) + 72) * (1.0L / 72))},
    };
    for (auto& c : cases) {
        const float v = zk_meter_position(c.n, c.eightfold, c.k);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        if (c.v > 0.0f) EXPECT_EQ(v, std::fmax(c.v, 0.0f)) << c.n;
        else EXPECT_EQ(v, 0.0f) << c.n;
    }
    // A level 6 dB under the reference reads 1 with k = 6 and about 11/12 with k = 0.
    EXPECT_EQ(zk_meter_position(759364799, false, 6), static_cast<float>((static_cast<long double>(levelDb(759364800)) + 78) * (1.0L / 72)));
}

TEST(MeterFeed, RotationOverFiveCalls) {
    std::unique_ptr<ZK_Buffer> levels[8];
    zk_meter_sources sources;
    for (int i = 0; i < 8; ++i) {
        levels[i] = std::make_unique<ZK_Buffer>();
        levels[i]->setLength(1);
        levels[i]->main[0] = 1518729599;
        sources.levels[i] = levels[i].get();
    }
    int32_t rotation = 0;
    const int32_t expected[] = {0, 1, 2, 3, -1, 0};
    for (int32_t want : expected) EXPECT_EQ(zk_meter_read(rotation, sources).meter, want);
    rotation = 17;  // outside 0..3: nothing fed, back to 0
    EXPECT_EQ(zk_meter_read(rotation, sources).meter, -1);
    EXPECT_EQ(rotation, 0);
    // Which buffer each line reads: only meter 2's line A is silent.
    levels[4]->main[0] = -1;
    rotation = 2;
    zk_meter_reading r = zk_meter_read(rotation, sources);
    EXPECT_EQ(r.lineA, 0.0f);
    EXPECT_EQ(r.lineB, 1.0f);
}

}  // namespace
