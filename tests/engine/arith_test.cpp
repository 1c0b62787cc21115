#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZK/engine/arith.h"
#include "ZK/engine/gain_loops.h"
#include "ZK/engine/quotient_loops.h"
#include "ZK/engine/simd.h"
#include "ZK/engine/stride_loops.h"
#include "rig.h"

namespace {

constexpr int32_t MAX = INT32_MAX;
constexpr int32_t MIN = INT32_MIN;

// Copies the samples out so a failed comparison prints the whole block. The caller must keep n
// within the buffer's storage, since nothing is checked here.
std::vector<int32_t> head(const ZK_Buffer* b, int32_t n) { return std::vector<int32_t>(b->main, b->main + n); }

// The result is x * y / 2^24 rounded down, then held to the 32-bit range. For 1000000 * 16909320
// the part above 1.0 is 132104, which adds 7874 to the million; 2^30 * 2^30 gives 2^36 and
// saturates.
TEST(ArithFixedPoint, MulFloorsAndSaturates) {
    struct Case { int32_t x, y, want; };
    const Case cases[] = {
        {16777216, 5, 5},
        {-1, 1, -1},  // floor, not toward zero
        {1 << 30, 1 << 30, MAX},
        {-(1 << 30), 1 << 30, MIN},
        {MIN, MIN, MAX},
        {1000000, 16909320, 1007874},
        {-3 << 24, 5, -15},
    };
    for (const Case& c : cases) EXPECT_EQ(zk_fixed_mul(c.x, c.y), c.want) << c.x << " * " << c.y;
}

// The word-wise product against the wide one: every pair of edge values, and random operands of
// every magnitude (where the saturation bound and the sign corrections change).
TEST(ArithFixedPoint, MulAndShiftMatchTheWideProduct) {
    auto wide = [](int32_t x, int32_t y) { return zk_saturate((static_cast<int64_t>(x) * y) >> 24); };
    const int32_t edges[] = {MIN, MIN + 1, -(1 << 30), -(1 << 24) - 1, -(1 << 24), -(1 << 24) + 1, -(1 << 23), -256, -255, -2, -1, 0, 1,
                             2, 255, 256, 1 << 23, (1 << 24) - 1, 1 << 24, 1 << 30, MAX - 1, MAX};
    for (int32_t x : edges)
        for (int32_t y : edges) {
            ASSERT_EQ(zk_fixed_mul(x, y), wide(x, y)) << x << " * " << y;
            if (zk_fixed_mul_is_narrow(y)) {
                ASSERT_EQ(zk_fixed_mul_narrow(x, y), wide(x, y)) << x << " * " << y;
            }
            for (int k : {1, 23, 31})
                ASSERT_EQ(zk_mul_shift(x, y, k), zk_low32((static_cast<int64_t>(x) * y) >> k)) << x << " * " << y << " >> " << k;
        }
    uint64_t seed = 7;
    auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (int i = 0; i < 200000; ++i) {
        const int32_t x = static_cast<int32_t>(next() >> 32) >> (next() % 32);
        const int32_t y = static_cast<int32_t>(next() >> 32) >> (next() % 32);
        ASSERT_EQ(zk_fixed_mul(x, y), wide(x, y)) << x << " * " << y;
        const int32_t narrow = y >> 8;  // below 2^24 in magnitude
        ASSERT_EQ(zk_fixed_mul_narrow(x, narrow), wide(x, narrow)) << x << " * " << narrow;
        for (int k : {1, 23, 31})
            ASSERT_EQ(zk_mul_shift(x, y, k), zk_low32((static_cast<int64_t>(x) * y) >> k)) << x << " * " << y << " >> " << k;
    }
}

// The edge values sit on both sides of the point where the 32-bit sum overflows: MAX - 1 plus 1
// still fits, while MAX plus 1 must stay at MAX.
TEST(ArithFixedPoint, SaturatingAddMatchesTheWideSum) {
    const int32_t values[] = {MIN, MIN + 1, -(1 << 30), -2, -1, 0, 1, 2, 1 << 30, MAX - 1, MAX};
    for (int32_t a : values)
        for (int32_t b : values)
            EXPECT_EQ(zk_saturating_add(a, b), zk_saturate(static_cast<int64_t>(a) + b)) << a << " + " << b;
}

// Both forms of the quotient, whatever the build's word size.
template <typename Where>
void expect_quotient(uint64_t n, uint64_t d, uint64_t want, Where where) {
    ASSERT_EQ(zk_quotient(n, d), want) << where();
    ASSERT_EQ(zk_quotient_32(n, d), want) << where() << " in 32-bit steps";
}

// The quotient through doubles against the exact 64-bit division, on random operands of every size
// and on the edges where the double quotient lands on or next to an integer.
TEST(ArithFixedPoint, QuotientIsExact) {
    uint64_t seed = 99;
    auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (int i = 0; i < 200000; ++i) {
        const uint64_t d = (next() >> (33 + next() % 32)) + 1;             // 1 .. 2^31
        const uint64_t n = (next() >> (8 + next() % 56)) % (d << 31);      // quotient below 2^31
        ASSERT_NO_FATAL_FAILURE(expect_quotient(n, d, n / d, [&] { return ::testing::Message() << n << " / " << d; }));
    }
    for (uint64_t d : {1ull, 2ull, 3ull, 127ull, 16777217ull, 2147483647ull, 2147483649ull})
        for (uint64_t q : {0ull, 1ull, 2147483646ull, 2147483647ull})
            for (int64_t r : {-1, 0, 1}) {
                const uint64_t n = q * d + static_cast<uint64_t>(r);
                if ((r >= 0 || q > 0) && n < (1ull << 56) && n / d < (1ull << 31)) {
                    ASSERT_NO_FATAL_FAILURE(expect_quotient(n, d, n / d, [&] { return ::testing::Message() << n << " / " << d; }));
                }
            }
    // Quotients just below 2^31 of divisors about 2^31, remainders 0, 1 and d - 1: n near 2^62, where
    // converting n moves it by up to 2^9 and the double quotient misses by one either way. The cases
    // include misses of both kinds (checked on the double quotient itself), so both corrections run.
    int low = 0, high = 0;
    for (uint64_t d = (1ull << 31) - 64; d <= (1ull << 31) + 64; ++d)
        for (uint64_t q = (1ull << 31) - 64; q < (1ull << 31); ++q)
            for (uint64_t r : {uint64_t{0}, uint64_t{1}, d - 1}) {
                const uint64_t n = q * d + r;
                const auto guess = static_cast<uint64_t>(static_cast<double>(static_cast<int64_t>(n)) / static_cast<double>(d));
                low += guess < q;
                high += guess > q;
                ASSERT_NO_FATAL_FAILURE(expect_quotient(n, d, q, [&] { return ::testing::Message() << n << " / " << d; }));
            }
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
    // The soft clipper's bend: W*m / (W + m) with W below 2^31 and m up to 2^32, n up to 2^63.
    for (int i = 0; i < 200000; ++i) {
        const uint64_t w = (next() >> (33 + next() % 31)) + 1, m = (next() >> (32 + next() % 32)) + 1;
        ASSERT_NO_FATAL_FAILURE(expect_quotient(w * m, w + m, w * m / (w + m), [&] { return ::testing::Message() << w << " * " << m; }));
    }
    for (uint64_t w : {1ull, 2ull, 1073741824ull, 2147483647ull})
        for (uint64_t m : {1ull, 3ull, 2147483648ull, 4294967295ull, 4294967296ull})
            ASSERT_NO_FATAL_FAILURE(expect_quotient(w * m, w + m, w * m / (w + m), [&] { return ::testing::Message() << w << " * " << m; }));
}

// The magnitude is (|x| + 1) * 2^24 / (|y| + 1), rounded toward zero, so a zero divisor is
// defined. For x = 0, y = 5 that is 2^24 / 6 = 2796202. The sign comes from the flag and not from
// the operands, because Oper and Koef treat zero differently.
TEST(ArithFixedPoint, DivKeepsMagnitudesOneUpAndSaturates) {
    struct Case { int32_t x, y; bool positive; int32_t want; };
    const Case cases[] = {
        {0, 0, true, 16777216},
        {0, 5, false, -2796202},
        {1 << 24, 0, true, MAX},
        {1 << 24, 0, false, MIN},
        {127, 0, true, MAX},               // (127+1)/128 = 1 >= 0+1: does not fit
        {126, 0, true, 127 << 24},         // the largest quotient that fits
        {MIN, 1, false, MIN},              // |x| = 2^31 held unsigned
        {1, MIN, false, 0},                // 2*2^24 / (2^31+1) rounds down to 0
        {MIN, MIN, true, 16777216},
        {-3, 1, false, -33554432},
    };
    for (const Case& c : cases) EXPECT_EQ(zk_fixed_div(c.x, c.y, c.positive), c.want) << c.x << " / " << c.y;
}

// zk_fixed_div by the exact 64-bit division.
int32_t wide_div(int32_t x, int32_t y, bool positive) {
    const int64_t ax = std::abs(static_cast<int64_t>(x)) + 1, ay = std::abs(static_cast<int64_t>(y)) + 1;
    if (ax / 128 >= ay) return positive ? MAX : MIN;
    const auto m = static_cast<int32_t>((ax << 24) / ay);
    return positive ? m : -m;
}

// Oper's and Koef's quotient loops of every level against the exact division, in every mode, apart
// from the input and in place, on lengths around the vector width (the tails).
void expect_quotient_loops(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, const std::vector<int32_t>& old,
                           const std::vector<int32_t>& factors) {
    const auto n = static_cast<int32_t>(xs.size());
    for (int32_t level = ZK_SIMD_PLAIN; level <= zk_simd_runnable(); ++level) {
        const zk_quotient_loops& loops = zk_quotient_loops_at(static_cast<zk_simd>(level));
        const char* name = zk_simd_name(static_cast<zk_simd>(level));
        for (int32_t mode = ZK_MODE_SET; mode <= ZK_MODE_SBN; ++mode) {
            std::vector<int32_t> want(n), got = old;
            for (int32_t j = 0; j < n; ++j) want[j] = zk_combine(mode, old[j], wide_div(xs[j], ys[j], (xs[j] >= 0) == (ys[j] >= 0)));
            loops.oper[mode](got.data(), xs.data(), ys.data(), n);
            for (int32_t j = 0; j < n; ++j)
                ASSERT_EQ(got[j], want[j]) << name << " oper mode " << mode << ": " << xs[j] << " / " << ys[j] << " at " << j << " of " << n;
            got = xs;
            for (int32_t j = 0; j < n; ++j) want[j] = zk_combine(mode, xs[j], wide_div(xs[j], ys[j], (xs[j] >= 0) == (ys[j] >= 0)));
            loops.oper[mode](got.data(), got.data(), ys.data(), n);
            for (int32_t j = 0; j < n; ++j)
                ASSERT_EQ(got[j], want[j]) << name << " oper in place, mode " << mode << ": " << xs[j] << " / " << ys[j];
        }
        // Koef divides by one factor: each in turn, over all the samples.
        for (int32_t k : factors) {
            for (int32_t mode : {ZK_MODE_SET, ZK_MODE_SBN}) {
                std::vector<int32_t> want(n), got = old;
                for (int32_t j = 0; j < n; ++j) want[j] = zk_combine(mode, old[j], wide_div(xs[j], k, (xs[j] > 0) == (k > 0)));
                loops.koef[mode](got.data(), xs.data(), n, k);
                for (int32_t j = 0; j < n; ++j)
                    ASSERT_EQ(got[j], want[j]) << name << " koef mode " << mode << ": " << xs[j] << " / " << k << " at " << j;
            }
        }
    }
}

// Every pair of the edge operands: zero, one, the extremes, quotients at the saturation bound on both
// sides, and divisions where the double quotient rounds up to the next integer: with 2^24 = 1 modulo
// 2^24 - 1 (and -1 modulo 2^24 + 1) the remainder of (|x| + 1) * 2^24 is |y| even where the quotient
// is near 2^31 (checked on the double quotient itself, so that the correction runs).
TEST(Oper, QuotientLoopsMatchTheExactDivisionOnEdges) {
    std::vector<int32_t> edges = {0, 1, -1, 2, -2, 126, 127, -127, 128, MIN, MIN + 1, MAX, MAX - 1, 1 << 24, -(1 << 24),
                                  (1 << 24) - 1, (1 << 24) - 2, 2147483646, -2147483646};
    int misses = 0;
    for (int64_t ay : {(1 << 24) - 1, (1 << 24) + 1})
        for (int64_t m = 0; m < 64; m += 9) {
            const int64_t ax = ay == (1 << 24) - 1 ? (128 - m) * ay - 1 : (127 - m) * ay + 1;
            const auto guess = static_cast<int64_t>(static_cast<double>(ax << 24) / static_cast<double>(ay));
            misses += guess > (ax << 24) / ay;
            edges.push_back(static_cast<int32_t>(ax - 1));
            edges.push_back(static_cast<int32_t>(1 - ax));
            edges.push_back(static_cast<int32_t>(ay - 1));
            edges.push_back(static_cast<int32_t>(1 - ay));
        }
    EXPECT_GT(misses, 0);
    std::vector<int32_t> xs, ys, old;
    for (int32_t x : edges)
        for (int32_t y : edges) {
            xs.push_back(x);
            ys.push_back(y);
            old.push_back(x ^ y);
        }
    expect_quotient_loops(xs, ys, old, edges);
}

TEST(Oper, QuotientLoopsMatchTheExactDivisionOnRandomOperands) {
    uint64_t seed = 17;
    auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    auto operand = [&] { return static_cast<int32_t>(next() >> 32) >> (next() % 32); };
    for (int32_t n : {0, 1, 7, 8, 9, 17, 4000}) {
        std::vector<int32_t> xs(n), ys(n), old(n);
        for (int32_t j = 0; j < n; ++j) {
            xs[j] = operand();
            ys[j] = operand();
            old[j] = static_cast<int32_t>(next() >> 32);
        }
        // Koef's pass runs once per factor: a few of them are enough.
        const std::vector<int32_t> factors(ys.begin(), ys.begin() + std::min<int32_t>(n, 17));
        ASSERT_NO_FATAL_FAILURE(expect_quotient_loops(xs, ys, old, factors));
    }
}

// All cases of one operation run side by side in one pass of an Oper effect.
TEST(Oper, OperationsOnColumnsOfCases) {
    struct Column { const char* oper; std::vector<int32_t> a, b, want; };
    // The operations differ at the limits: add saturates, so MAX + 1 stays MAX, while sub wraps,
    // so MIN - 1 becomes MAX and 0 - MIN stays MIN. Making both behave alike would break one of
    // these rows.
    const Column columns[] = {
        {"add", {MAX, MIN, 5, MAX, -1}, {1, -1, -7, MIN, -1}, {MAX, MIN, -2, -1, -2}},
        {"sub", {MIN, MAX, 5, 0, -1}, {1, -1, 7, MIN, -1}, {MAX, MIN, -2, MIN, 0}},
        {"mul", {16777216, -1, 1 << 30, -(1 << 30), 0}, {5, 1, 1 << 30, 1 << 30, MIN}, {5, -1, MAX, MIN, 0}},
        // Zero counts as positive: div(0, 0) and div(0, -1) differ in sign only through b.
        {"div", {0, 0, -1, -1, 1 << 24}, {0, -1, 0, -1, 0}, {16777216, -8388608, -33554432, 16777216, MAX}},
    };
    for (const Column& c : columns) {
        Rig rig(5);
        ZK_Buffer* a = rig.buffer(c.a);
        ZK_Buffer* b = rig.buffer(c.b);
        ZK_Buffer* o = rig.buffer();
        const char* name = nullptr;
        rig.effect("ZK_Effect_Oper -i1 %o -i2 %o -o %o -oper %s -oper", a, b, o, c.oper, &name);
        EXPECT_STREQ(name, c.oper);
        rig.run();
        EXPECT_EQ(head(o, 5), c.want) << c.oper;
    }
}

// Names match by exact case, so "Div" is not "div" and the earlier "mul" stays in force.
TEST(Oper, UnknownOperationIsIgnored) {
    Rig rig(1);
    const char* name = nullptr;
    rig.effect("ZK_Effect_Oper -oper mul -oper Div -oper", &name);
    EXPECT_STREQ(name, "mul");
}

// The factor given with -k is stored times 16909320, slightly more than 2^24, so k = 1 turns
// 1000000 into 1007874. Rounding is downward, hence -1007875 for the negative input. Here add and
// sub both wrap: MAX + 16909320 becomes -2130574329, unlike the saturating add of Oper.
TEST(Koef, FactorAndOperations) {
    struct Case { const char* oper; float k; int32_t stored; std::vector<int32_t> x, want; };
    const Case cases[] = {
        {"mul", 1.f, 16909320, {1000000, -1000000, 0}, {1007874, -1007875, 0}},
        {"mul", 8.f, 135274560, {1 << 20, MAX, MIN}, {8454660, MAX, MIN}},
        {"mul", 0.125f, 2113665, {1 << 24}, {2113665}},
        {"add", 1.f, 16909320, {MAX, 0}, {-2130574329, 16909320}},
        {"sub", 1.f, 16909320, {MIN, 16909320}, {2130574328, 0}},
        // Zero counts as negative here: div(0, K > 0) is negative.
        {"div", 1.f, 16909320, {0, -1, 16909320}, {0, -1, 16777216}},
        {"div", 0.f, 0, {0, 1, -1}, {16777216, -33554432, 33554432}},
    };
    for (const Case& c : cases) {
        Rig rig(static_cast<int32_t>(c.x.size()));
        ZK_Buffer* i = rig.buffer(c.x);
        ZK_Buffer* o = rig.buffer();
        int32_t stored = 0;
        // The bare -k at the end answers the stored integer factor, not the float that was given,
        // so its pointer must be to an int32_t.
        rig.effect("ZK_Effect_Koef -i %o -o %o -oper %s -k %f -k", i, o, c.oper, static_cast<double>(c.k), &stored);
        EXPECT_EQ(stored, c.stored);
        rig.run();
        EXPECT_EQ(head(o, static_cast<int32_t>(c.x.size())), c.want) << c.oper << " k=" << c.k;
    }
}

// The gain loops of every vector level against the wide product, sample by sample: each mode,
// gains on both sides of the narrow bound and at the saturating extremes, lengths around the vector
// widths (the tails), the output apart from the input and the input itself.
TEST(Koef, GainLoopsOfEveryLevelMatchTheWideProduct) {
    auto wide = [](int32_t x, int32_t k) { return zk_saturate((static_cast<int64_t>(x) * k) >> 24); };
    const int32_t gains[] = {MIN, -(1 << 24), -(1 << 24) + 1, -2113665, -1, 0, 1, 2113665, (1 << 24) - 1, 1 << 24, 135274560, MAX};
    uint64_t seed = 11;
    auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (int32_t level = ZK_SIMD_PLAIN; level <= zk_simd_runnable(); ++level) {
        const zk_gain_loops& loops = zk_gain_loops_at(static_cast<zk_simd>(level));
        for (int32_t mode = ZK_MODE_SET; mode <= ZK_MODE_SBN; ++mode)
            for (int32_t k : gains)
                for (int32_t n : {0, 1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 100}) {
                    std::vector<int32_t> x(n), o(n);
                    for (int32_t j = 0; j < n; ++j) {
                        x[j] = static_cast<int32_t>(next() >> 32) >> (next() % 32);
                        o[j] = static_cast<int32_t>(next() >> 32);
                    }
                    std::vector<int32_t> want(n), apart = o, inPlace = x;
                    for (int32_t j = 0; j < n; ++j) want[j] = zk_combine(mode, o[j], wide(x[j], k));
                    const bool narrow = zk_fixed_mul_is_narrow(k);
                    (narrow ? loops.narrow : loops.saturating)[mode](apart.data(), x.data(), n, k);
                    ASSERT_EQ(apart, want) << zk_simd_name(static_cast<zk_simd>(level)) << " mode " << mode << " k " << k << " n " << n;
                    for (int32_t j = 0; j < n; ++j) want[j] = zk_combine(mode, x[j], wide(x[j], k));
                    (narrow ? loops.narrow : loops.saturating)[mode](inPlace.data(), inPlace.data(), n, k);
                    ASSERT_EQ(inPlace, want) << zk_simd_name(static_cast<zk_simd>(level)) << " in place, mode " << mode << " k " << k << " n " << n;
                }
    }
}

TEST(Koef, DivByFactorFiveSignRule) {
    Rig rig(3);
    ZK_Buffer* i = rig.buffer({0, 1, -1});
    ZK_Buffer* o = rig.buffer();
    auto* k = rig.effect<ZK_Effect_Koef>("ZK_Effect_Koef -i %o -o %o -oper div", i, o);
    // Writing the field directly gives a raw factor of 5, without the scaling that -k applies.
    // Input 0 then yields 2^24 / 6 with a negative sign, and 1 yields 2 * 2^24 / 6 = 5592405.
    k->factor = 5;
    rig.run();
    EXPECT_EQ(head(o, 3), (std::vector<int32_t>{-2796202, 5592405, -5592405}));
}

// The six modes with o = 10 in the output and v = 3 computed, for every class that honours them;
// Zero, Gtzero and Ltzero store their result whatever the mode.
TEST(ArithModes, HonouredByCopyOperKoefIgnoredByTheOthers) {
    const char* modes[] = {"set", "add", "sub", "stn", "adn", "sbn"};
    const int32_t want[] = {3, 13, 7, -3, -13, -7};
    // Each command is chosen to compute v = 3 unchanged: Oper subtracts a buffer of zeros and Koef
    // adds a factor of 0. What differs in the output is then the mode alone.
    const char* honouring[] = {
        "ZK_Effect_Copy -i %o -o %o -mode %s",
        "ZK_Effect_Oper -i1 %o -i2 %o -o %o -oper sub -mode %s",
        "ZK_Effect_Koef -i %o -o %o -oper add -k 0 -mode %s",
    };
    for (int m = 0; m < 6; ++m) {
        for (const char* command : honouring) {
            Rig rig(2);
            ZK_Buffer* x = rig.buffer({3, 3});
            ZK_Buffer* o = rig.buffer({10, 10});
            // Oper needs one more buffer than the others, and the argument count must match the %o
            // in the command, or the later arguments would be read as the wrong type.
            if (std::string(command).find("-i2") != std::string::npos)
                rig.effect(command, x, rig.buffer(), o, modes[m]);
            else
                rig.effect(command, x, o, modes[m]);
            rig.run();
            EXPECT_EQ(head(o, 2), (std::vector<int32_t>{want[m], want[m]})) << command << " " << modes[m];
        }
        Rig rig(1);
        ZK_Buffer* x = rig.buffer({3});
        ZK_Buffer* zero = rig.buffer({10});
        ZK_Buffer* gt = rig.buffer({10});
        ZK_Buffer* lt = rig.buffer({10});
        // The outputs start at 10 and the bounds -5 and 100 do not touch the input 3, so a mode
        // that was honoured would show, for instance as 13 with "add".
        rig.effect("ZK_Effect_Zero -o %o -mode %s", zero, modes[m]);
        rig.effect("ZK_Effect_Gtzero -i %o -o %o -l -5 -mode %s", x, gt, modes[m]);
        rig.effect("ZK_Effect_Ltzero -i %o -o %o -l 100 -mode %s", x, lt, modes[m]);
        rig.run();
        EXPECT_EQ(zero->main[0], 0) << modes[m];
        EXPECT_EQ(gt->main[0], 3) << modes[m];
        EXPECT_EQ(lt->main[0], 3) << modes[m];
    }
}

TEST(Copy, InputStrideDecimates) {
    Rig rig(256);
    ZK_Buffer* in = rig.fixed(2048);
    // No two samples are equal, so reading from a wrong index cannot pass unnoticed.
    for (int32_t j = 0; j < 2048; ++j) in->main[j] = j * 3 - 1000;
    ZK_Buffer* out = rig.buffer();
    int32_t stride = 0;
    rig.effect("ZK_Effect_Copy -i %o -o %o -is 8 -is", in, out, &stride);
    EXPECT_EQ(stride, 8);
    rig.run();
    for (int32_t j = 0; j < 256; ++j) ASSERT_EQ(out->main[j], in->main[8 * j]) << j;
}

// The strided copy of every level against the plain indexing, in every mode: strides around the
// vector width, lengths that leave tails, apart and in place.
TEST(Copy, StrideLoopsOfEveryLevelMatchTheIndexing) {
    uint64_t seed = 5;
    auto next = [&seed] { return static_cast<int32_t>((seed = seed * 6364136223846793005u + 1442695040888963407u) >> 32); };
    for (int32_t level = ZK_SIMD_PLAIN; level <= zk_simd_runnable(); ++level) {
        const zk_stride_loops& loops = zk_stride_loops_at(static_cast<zk_simd>(level));
        for (int32_t mode = ZK_MODE_SET; mode <= ZK_MODE_SBN; ++mode)
            for (int32_t stride : {1, 2, 3, 8, 9, 1000})
                for (int32_t count : {1, 7, 8, 9, 17, 100}) {
                    std::vector<int32_t> in(static_cast<size_t>(count - 1) * stride + 1), out(count);
                    for (int32_t& v : in) v = next();
                    for (int32_t& v : out) v = next();
                    std::vector<int32_t> want(count), got = out;
                    for (int32_t j = 0; j < count; ++j) want[j] = zk_combine(mode, out[j], in[static_cast<size_t>(j) * stride]);
                    loops.gather[mode](got.data(), in.data(), count, stride);
                    ASSERT_EQ(got, want) << zk_simd_name(static_cast<zk_simd>(level)) << " mode " << mode << " stride " << stride << " n " << count;
                    std::vector<int32_t> self = in;
                    for (int32_t j = 0; j < count; ++j) want[j] = zk_combine(mode, in[j], in[static_cast<size_t>(j) * stride]);
                    loops.gather[mode](self.data(), self.data(), count, stride);
                    ASSERT_EQ(std::vector<int32_t>(self.begin(), self.begin() + count), want)
                        << zk_simd_name(static_cast<zk_simd>(level)) << " in place, mode " << mode << " stride " << stride << " n " << count;
                }
    }
}

TEST(Copy, OutputStrideInterleaves) {
    Rig rig(4);
    ZK_Buffer* in = rig.buffer({1, 2, 3, 4});
    ZK_Buffer* out = rig.fixed(9);
    // Four samples land on indices 0, 2, 4 and 6. The gaps and the last sample keep their initial
    // 0.
    rig.effect("ZK_Effect_Copy -i %o -o %o -os 2 -mode add", in, out);
    rig.run();
    EXPECT_EQ(head(out, 9), (std::vector<int32_t>{1, 0, 2, 0, 3, 0, 4, 0, 0}));
}

TEST(Copy, OntoItselfAddDoublesSetLeaves) {
    Rig rig(3);
    ZK_Buffer* b = rig.buffer({5, MAX, -7});
    auto* c = rig.effect("ZK_Effect_Copy -i %o -o %o", b, b);
    rig.run();
    EXPECT_EQ(head(b, 3), (std::vector<int32_t>{5, MAX, -7}));
    // Changes the existing effect in place. The first run left the samples as they were, so this
    // one doubles them, and MAX + MAX wraps to -2: the "add" mode does not saturate.
    ZK_cmd("%o -mode add", c);
    rig.run();
    EXPECT_EQ(head(b, 3), (std::vector<int32_t>{10, -2, -14}));
}

// The values read back are still 1, so neither 0 nor -3 replaces the stride.
TEST(Copy, StridesBelowOneAreRefused) {
    Rig rig(1);
    int32_t is = 0, os = 0;
    rig.effect("ZK_Effect_Copy -is 0 -is -os -3 -os", &is, &os);
    EXPECT_EQ(is, 1);
    EXPECT_EQ(os, 1);
}

TEST(Clamp, GtzeroAndLtzeroBounds) {
    Rig rig(5);
    ZK_Buffer* in = rig.buffer({MIN, -1, 0, 524287, 524289});
    ZK_Buffer* gt = rig.buffer();
    ZK_Buffer* lt = rig.buffer();
    ZK_Buffer* pos = rig.buffer();
    int32_t bound = 0;
    rig.effect("ZK_Effect_Gtzero -i %o -o %o -l 524288 -l", in, gt, &bound);
    // The bound is an integer, so 1.9 is cut to 1 and larger samples come out as 1. The Gtzero
    // below has no -l and uses the bound 0.
    rig.effect("ZK_Effect_Ltzero -i %o -o %o -l 1.9", in, lt);
    rig.effect("ZK_Effect_Gtzero -i %o -o %o", in, pos);
    EXPECT_EQ(bound, 524288);
    rig.run();
    EXPECT_EQ(head(gt, 5), (std::vector<int32_t>{524288, 524288, 524288, 524288, 524289}));
    EXPECT_EQ(head(lt, 5), (std::vector<int32_t>{MIN, -1, 0, 1, 1}));
    EXPECT_EQ(head(pos, 5), (std::vector<int32_t>{0, 0, 0, 524287, 524289}));
}

// Every arithmetic effect processes its driving buffer's effective length and nothing past what each
// array holds: guard samples after a shortened block stay, and an output shorter than the input is
// filled only as far as it goes (the sanitizer build catches any overrun).
TEST(ArithBounds, ShortBlocksGuardsAndShortOutputs) {
    const int32_t guard = 0x5A5A5A5A;
    Rig rig(16);
    ZK_Buffer* in = rig.fixed(32);
    for (int32_t j = 0; j < 32; ++j) in->main[j] = j + 1;
    ZK_Buffer* b = rig.buffer();
    std::vector<ZK_Buffer*> outs;
    for (int k = 0; k < 6; ++k) outs.push_back(rig.buffer());
    ZK_Buffer* strided = rig.fixed(11);
    ZK_Buffer* shortOut = rig.fixed(8);
    rig.effect("ZK_Effect_Zero -o %o", outs[0]);
    rig.effect("ZK_Effect_Copy -i %o -o %o", b, outs[1]);
    rig.effect("ZK_Effect_Oper -i1 %o -i2 %o -o %o", b, in, outs[2]);
    rig.effect("ZK_Effect_Koef -i %o -o %o -k 1", b, outs[3]);
    rig.effect("ZK_Effect_Gtzero -i %o -o %o", b, outs[4]);
    rig.effect("ZK_Effect_Ltzero -i %o -o %o", b, outs[5]);
    rig.effect("ZK_Effect_Copy -i %o -o %o -os 5", b, strided);  // 12 strides, room for 0, 5, 10
    // Order matters for these two: the copy leaves 1 to 8 in the short buffer, then Oper, adding
    // by default, adds the input again for 2, 4, up to 16.
    rig.effect("ZK_Effect_Copy -i %o -o %o", in, shortOut);       // 32 samples into storage of 8
    rig.effect("ZK_Effect_Oper -i1 %o -i2 %o -o %o", in, shortOut, shortOut);
    // Shortens the block after the buffers exist. Those from rig.buffer() then count as 12 samples
    // long, while the fixed ones keep their own length.
    rig.pipe->blockLength = 12;
    for (int32_t j = 0; j < 16; ++j) b->main[j] = j < 12 ? 100 + j : guard;
    for (ZK_Buffer* o : outs)
        for (int32_t j = 0; j < 16; ++j) o->main[j] = guard;
    for (int32_t j = 0; j < 11; ++j) strided->main[j] = guard;
    rig.run();
    for (size_t k = 0; k < outs.size(); ++k)
        for (int32_t j = 12; j < 16; ++j) EXPECT_EQ(outs[k]->main[j], guard) << "effect " << k << " index " << j;
    EXPECT_EQ(head(strided, 11), (std::vector<int32_t>{100, guard, guard, guard, guard, 101, guard, guard, guard, guard, 102}));
    EXPECT_EQ(head(shortOut, 8), (std::vector<int32_t>{2, 4, 6, 8, 10, 12, 14, 16}));
}

// Each effect working on b lacks a buffer it needs. Had one run regardless, b would show it:
// Gtzero with bound 9, for example, would raise all four samples to 9.
TEST(ArithBounds, MissingBuffersProcessNothing) {
    Rig rig(4);
    ZK_Buffer* b = rig.buffer({1, 2, 3, 4});
    rig.effect("ZK_Effect_Zero");
    rig.effect("ZK_Effect_Copy -i %o", b);
    rig.effect("ZK_Effect_Oper -i1 %o -o %o", b, b);
    rig.effect("ZK_Effect_Koef -o %o -k 1", b);
    rig.effect("ZK_Effect_Gtzero -o %o -l 9", b);
    rig.effect("ZK_Effect_Ltzero -i %o -l 0", b);
    rig.run();
    EXPECT_EQ(head(b, 4), (std::vector<int32_t>{1, 2, 3, 4}));
}

}  // namespace
