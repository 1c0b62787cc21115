// Our sine against the C library's extended-precision sine, rounded to a 64-bit real.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "ZK/engine/sine.h"

namespace {

int64_t ulps(double a, double b) {
    int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    return ia > ib ? ia - ib : ib - ia;
}

TEST(Sine, ExactWhereTheWindowsNeedIt) {
    EXPECT_EQ(zk_sin(0.0), 0.0);
    EXPECT_EQ(zk_sin(1.5707963267948966), 1.0) << "pi/2 rounded to a 64-bit real";
    EXPECT_EQ(zk_sin(-1.5707963267948966), -1.0);
    EXPECT_TRUE(std::isnan(zk_sin(INFINITY)));
    EXPECT_EQ(zk_sin(3.141592653589793), 1.2246467991473532e-16) << "pi rounded: its sine is what it lacks";
}

// Over the angles the shifters use, [0, pi] (and their negatives): within one unit in the last
// place of the library's value, and equal to it almost everywhere.
TEST(Sine, AgreesWithTheExtendedLibrarySine) {
    int64_t differing = 0, worst = 0;
    const int n = 200000;
    for (int i = -n / 10; i <= n; ++i) {
        const double x = 3.141592653589793 * i / n;
        const int64_t d = ulps(zk_sin(x), static_cast<double>(sinl(static_cast<long double>(x))));
        differing += d != 0;
        worst = std::max(worst, d);
    }
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, n / 1000);
}

}  // namespace
