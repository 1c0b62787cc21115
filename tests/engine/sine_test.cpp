// Our sine: exact where the windows need it, the same bits on every platform, and within one unit
// in the last place of the C library's extended-precision sine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "ZK/core/zk_math.h"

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

// The same bits on every platform: values recorded from one build, checked by all (the Windows
// builds run this under wine).
TEST(Sine, SameBitsEverywhere) {
    struct Case {
        double x, sine;
    } cases[] = {
        {0.1, 0x1.98eaecb8bcb2cp-4},          {0.7853981633974483, 0x1.6a09e667f3bccp-1},
        {1.2345678901234567, 0x1.e354b7e89cc4bp-1}, {2.0943951023931953, 0x1.bb67ae8584cabp-1},
        {3.0, 0x1.210386db6d55bp-3},          {3.1415926, 0x1.cc553391a625fp-25},
        {2.356194490192345, 0x1.6a09e667f3bcdp-1},
    };
    for (const Case& c : cases) EXPECT_EQ(zk_sin(c.x), c.sine) << c.x;
}

// Over the angles the shifters use, [0, pi] (and their negatives): within one unit in the last
// place of the library's extended sine, and equal to it almost everywhere. Past 3pi/4 the library
// is asked for sin(pi - x): the x87 sine some libraries use loses accuracy next to pi.
TEST(Sine, AgreesWithTheExtendedLibrarySine) {
    const long double pi = 3.14159265358979323846264338327950288L, pi_low = -5.01655761266833177814e-20L;
    int64_t differing = 0, worst = 0;
    const int n = 200000;
    for (int i = -n / 10; i <= n; ++i) {
        const double x = 3.141592653589793 * i / n;
        const long double reference = x > 2.356 ? sinl((pi - x) + pi_low) : sinl(static_cast<long double>(x));
        const int64_t d = ulps(zk_sin(x), static_cast<double>(reference));
        differing += d != 0;
        worst = std::max(worst, d);
    }
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, n / 1000);
}

}  // namespace
