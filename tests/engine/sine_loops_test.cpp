// Many sines at once give zk_sin's bits at every vector level: arguments at the quick evaluation's
// edges (no reduction, the reduction's quadrants, the far limit, zero, infinities, NaN), the
// shifter's window angles, and a spread of ordinary ones, in runs of every length around the lanes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ZK/core/zk_math.h"
#include "ZK/engine/shift.h"
#include "ZK/engine/sine_loops.h"

namespace {

uint64_t bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::vector<double> arguments() {
    const double inf = std::numeric_limits<double>::infinity();
    const double pio4 = 0x1.921fb54442d18p-1;
    std::vector<double> x = {0.0, -0.0, 0x1p-1074, -0x1p-1022, 1e-300, 1e-8, inf, -inf,
                             std::numeric_limits<double>::quiet_NaN(), 0x1p28, -0x1p28, 0x1p40, 1e300};
    // Either side of π/4 (the reduction's start) and of the quadrant and table boundaries.
    for (double at : {pio4, 2 * pio4, 3 * pio4, 4 * pio4, 6 * pio4, 0.5 / 64, 50.5 / 64, 0x1p28, 1e6}) {
        double up = at, down = at;
        for (int i = 0; i < 4; ++i) {
            x.push_back(up);
            x.push_back(-down);
            up = std::nextafter(up, inf);
            down = std::nextafter(down, -inf);
        }
    }
    // The shifter's two window angles, as it forms them, at the ends of the window and between.
    for (int32_t N : {1, 2, 7707033, 8388608, 16777216, ZK_Effect_Shifter::kMaxWindow})
        for (int32_t phase : {0, 1, 2, N / 3, N / 2, N - 2, N - 1})
            for (double a : ZK_Effect_Shifter::angles(phase, N)) x.push_back(a);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> near(-4.0, 4.0), exponent(-30.0, 27.5);
    for (int i = 0; i < 100000; ++i) x.push_back(near(random));
    for (int i = 0; i < 20000; ++i) x.push_back((i & 1 ? -1 : 1) * std::exp2(exponent(random)));
    return x;
}

TEST(SineLoops, EveryLevelGivesZkSinsBits) {
    const std::vector<double> x = arguments();
    std::vector<double> expected(x.size());
    for (size_t i = 0; i < x.size(); ++i) expected[i] = zk_sin(x[i]);
    for (int32_t level = ZK_SIMD_PLAIN; level <= zk_simd_runnable(); ++level) {
        const zk_sine_loop sines = zk_sine_loop_at(static_cast<zk_simd>(level));
        const std::string name = zk_simd_name(static_cast<zk_simd>(level));
        std::vector<double> got(x.size() + 1, 7.0);
        sines(x.data(), got.data(), static_cast<int32_t>(x.size()));
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ(bits(got[i]), bits(expected[i])) << name << ", sin(" << std::hexfloat << x[i] << ")";
        EXPECT_EQ(got[x.size()], 7.0) << name << ": wrote past the end";
        // Runs shorter than the lanes and not a multiple of them, from every offset.
        for (int32_t n = 1; n <= 17; ++n) {
            std::vector<double> part(static_cast<size_t>(n) + 1, 7.0);
            sines(x.data() + 3, part.data(), n);
            for (int32_t i = 0; i < n; ++i) ASSERT_EQ(bits(part[i]), bits(expected[3 + i])) << name << ", run of " << n;
            EXPECT_EQ(part[n], 7.0) << name << ", run of " << n;
        }
    }
}

}  // namespace
