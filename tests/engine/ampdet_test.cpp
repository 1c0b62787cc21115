#include <numbers>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstdint>
#include <string>
#include <vector>

#include "ZK/engine/ampdet.h"
#include "rig.h"
#include "signals.h"

namespace {

TEST(AmpdetCoefficient, Table) {
    // k starts at -5 in each case, so a rate of 0 is seen to leave it untouched. A frequency of 0
    // gives the largest coefficient, while 30 Hz at 44100 gives 9139870 / 2^31, about 0.0043 of
    // the remaining distance per sample.
    struct Case { float f; int32_t fs; bool computed; int32_t k; };
    const Case cases[] = {
        {30, 44100, true, 9139870},
        {0, 44100, true, INT32_MAX},
        {30, 0, false, -5},
        {0, 0, false, -5},
    };
    for (const Case& c : cases) {
        int32_t k = -5;
        EXPECT_EQ(zk_ampdet_coefficient(c.f, c.fs, k), c.computed) << c.f << " Hz at " << c.fs;
        EXPECT_EQ(k, c.k) << c.f << " Hz at " << c.fs;
    }
}

TEST(Ampdet, OptionsAndClockRetune) {
    Rig rig(4);
    float f1 = 0, f2 = 0;
    auto* a = rig.effect<ZK_Effect_Ampdet>("ZK_Effect_Ampdet -f1 30 -f2 2.5 -f1 -f2", &f1, &f2);
    EXPECT_EQ(f1, 30.f);
    EXPECT_EQ(f2, 2.5f);
    EXPECT_EQ(a->k1, 0) << "no clock yet";
    // The clock is set through the base class name and must recompute both coefficients from the
    // frequencies stored earlier.
    ZK_cmd("ZK_Effect %o -clock 44100", a);
    EXPECT_EQ(a->k1, 9139870);
    EXPECT_GT(a->k2, 0);
}

// With f1 = f2 = 0 each step adds floor((r - e) * (2^31 - 1) / 2^31): the envelope is |x| or one below.
TEST(Ampdet, InstantFollowsWithinOneUnitBelow) {
    const int32_t n = 500;
    Rig rig(n);
    const std::vector<int32_t> x = noisy_sine(1 << 30, 300, 44100, n, 11);
    ZK_Buffer* in = rig.buffer(x);
    ZK_Buffer* out = rig.buffer();
    rig.effect("ZK_Effect_Ampdet -i %o -o %o -f1 0 -f2 0 -clock 44100", in, out);
    rig.run();
    // Rising from 0 to 100 adds floor(99.99...) = 99 and then stays there, as the last 1 rounds
    // down to 0. Falling from 99 to 0 adds floor(-98.99...) = -99 and lands exactly.
    for (int32_t j = 0; j < n; ++j) {
        const int32_t r = std::abs(x[j]);
        ASSERT_TRUE(out->main[j] == r || out->main[j] == r - 1) << j << ": " << out->main[j] << " for " << r;
    }
}

// Instant attack, 30 Hz release: -2^31 rectifies to itself and compares as 2^31 (unsigned), so it
// takes the attack speed; worked out by hand from the step rule, whole and split in two.
TEST(Ampdet, BitExactSequence) {
    const std::vector<int32_t> x = {INT32_MIN, INT32_MIN, 5, -1000000, INT32_MAX, 0, INT32_MIN, 3};
    // The third value shows the wrap: 5 - (-2^31) wraps to -2147483643, the release step rounds
    // down to -9139870, and -2^31 - 9139870 wraps to 2138343778.
    const std::vector<int32_t> env = {-2147483647, INT32_MIN, 2138343778, 2129247064, 2147483646, 2138343776, INT32_MAX, 2138343777};
    const std::vector<int32_t> rect = {INT32_MIN, INT32_MIN, 5, 1000000, INT32_MAX, 0, INT32_MIN, 3};
    // The split falls between INT32_MAX and 0, so the second pass has to start from the stored
    // envelope 2147483646.
    for (const auto& parts : {std::vector<int32_t>{8}, std::vector<int32_t>{5, 3}}) {
        Rig rig(8);
        ZK_Buffer* in = rig.buffer();
        ZK_Buffer* out = rig.buffer();
        ZK_Buffer* a = rig.buffer();
        rig.effect("ZK_Effect_Ampdet -i %o -o %o -a %o -clock 44100 -f2 30", in, out, a);
        EXPECT_EQ(rig.stream(in, out, x, parts), env) << parts.size() << " pass(es)";
        // Each pass writes from the start of the buffer, so after a split only the samples of the
        // last pass are compared.
        EXPECT_EQ(std::vector<int32_t>(a->main, a->main + parts.back()), std::vector<int32_t>(rect.end() - parts.back(), rect.end()));
    }
}

// A constant magnitude 2^28 (of either sign) rises with the attack speed, e(n) = A(1 - (1 - a)^n)
// with a = K1/2^31, time constant fs/(2 pi 30); then silence falls with the release speed. Each step
// rounds down, so the envelope may lag the model by up to 1/a units.
TEST(Ampdet, AttackThenReleaseAgainstModel) {
    const int32_t A = 1 << 28, n = 4410;
    Rig rig(n);
    std::vector<int32_t> x(n);
    // Alternating signs with a constant magnitude show that the envelope follows the magnitude
    // alone.
    for (int32_t j = 0; j < n; ++j) x[j] = j % 2 ? A : -A;
    ZK_Buffer* in = rig.buffer(x);
    ZK_Buffer* out = rig.buffer();
    auto* d = rig.effect<ZK_Effect_Ampdet>("ZK_Effect_Ampdet -i %o -o %o -clock 44100 -f1 30 -f2 10", in, out);
    rig.run();
    const double a = d->k1 / 2147483648.0;
    for (int32_t j = 0; j < n; ++j) ASSERT_NEAR(out->main[j], A * (1 - std::pow(1 - a, j + 1)), 1 / a) << j;
    const int32_t tau = static_cast<int32_t>(std::lround(44100 / (2 * std::numbers::pi * 30)));  // 234 samples
    // Sample j has had j + 1 steps, so index tau - 1 is one full time constant, where the envelope
    // reaches about 63 % of A.
    EXPECT_NEAR(out->main[tau - 1] / double(A), 1 - std::exp(-1.0), 0.005);

    // Taken before the second run overwrites it. The fall is modelled from the envelope actually
    // reached, not from A, so the lag of the rise is not counted again.
    const int32_t top = d->envelope;
    std::fill(in->main, in->main + n, 0);
    rig.run();
    const double b = d->k2 / 2147483648.0;
    for (int32_t j = 0; j < n; ++j) ASSERT_NEAR(out->main[j], top * std::pow(1 - b, j + 1), 1 / b) << j;
}

TEST(Ampdet, RectifiedOnlyLeavesEnvelope) {
    Rig rig(4);
    ZK_Buffer* in = rig.buffer({5, -5, INT32_MIN, INT32_MAX});
    ZK_Buffer* rect = rig.buffer();
    ZK_Buffer* out = rig.buffer();
    auto* d = rig.effect<ZK_Effect_Ampdet>("ZK_Effect_Ampdet -i %o -o %o -clock 44100 -f1 30", in, out);
    rig.run();
    const int32_t e = d->envelope;
    ASSERT_NE(e, 0);
    // "-o 0" detaches the envelope output and "-a" attaches the rectified one to the same effect,
    // which already holds a nonzero envelope.
    ZK_cmd("%o -o 0 -a %o", d, rect);
    rig.run();
    EXPECT_EQ(std::vector<int32_t>(rect->main, rect->main + 4), (std::vector<int32_t>{5, 5, INT32_MIN, INT32_MAX}));
    EXPECT_EQ(d->envelope, e);
}

// "sub" takes the envelope off the output; the rectified signal is stored as it is.
TEST(Ampdet, SubModeAndRectifiedUntouchedByMode) {
    const int32_t n = 64;
    Rig rig(n);
    const std::vector<int32_t> x = noisy_sine(1 << 30, 2000, 44100, n, 5);
    ZK_Buffer* in = rig.buffer(x);
    ZK_Buffer* env = rig.buffer();
    ZK_Buffer* out = rig.buffer();
    ZK_Buffer* rect = rig.buffer();
    // Both effects have the same input and speeds, so env holds the very envelope that the second
    // one subtracts.
    rig.effect("ZK_Effect_Ampdet -i %o -o %o -clock 44100 -f1 300 -f2 30", in, env);
    rig.effect("ZK_Effect_Ampdet -i %o -o %o -a %o -clock 44100 -f1 300 -f2 30 -mode sub", in, out, rect);
    // The ramp gives each sample a different starting value and must be in place before the run,
    // since "sub" works on what the output already holds.
    for (int32_t j = 0; j < n; ++j) out->main[j] = 1000 * j;
    rig.run();
    for (int32_t j = 0; j < n; ++j) {
        ASSERT_EQ(out->main[j], zk_sub(1000 * j, env->main[j])) << j;
        ASSERT_EQ(rect->main[j], std::abs(x[j])) << j;
    }
}

TEST(Ampdet, BeforeClockOutputsZero) {
    Rig rig(3);
    ZK_Buffer* in = rig.buffer({100, -200, 300});
    // The ones show that zeros are really written; with both speeds at zero the envelope cannot
    // leave its starting value.
    ZK_Buffer* out = rig.buffer({1, 1, 1});
    rig.effect("ZK_Effect_Ampdet -i %o -o %o -f1 30 -f2 30", in, out);
    rig.run();
    EXPECT_EQ(std::vector<int32_t>(out->main, out->main + 3), (std::vector<int32_t>{0, 0, 0}));
}

TEST(Ampdet, StateCarriesAcrossPasses) {
    const std::vector<int32_t> x = noisy_sine(1 << 30, 150, 44100, 1200, 9);
    std::vector<int32_t> whole, split;
    // A new Rig for each variant starts both from the same state. The split includes a pass of a
    // single sample.
    for (auto* y : {&whole, &split}) {
        Rig rig(1200);
        ZK_Buffer* in = rig.buffer();
        ZK_Buffer* out = rig.buffer();
        rig.effect("ZK_Effect_Ampdet -i %o -o %o -clock 44100 -f1 200 -f2 20", in, out);
        *y = rig.stream(in, out, x, y == &whole ? std::vector<int32_t>{1200} : std::vector<int32_t>{600, 1, 599});
    }
    EXPECT_EQ(whole, split);
}

// The step rule taken literally, for any envelope and coefficients.
int32_t rule_step(int32_t e, int32_t x, int32_t k1, int32_t k2) {
    const uint32_t r = x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x);
    const int32_t k = r >= static_cast<uint32_t>(e) ? k1 : k2;
    const int64_t d = zk_sub(static_cast<int32_t>(r), e);
    return zk_add(e, zk_low32((d * k) >> 31));
}

// Equal speeds, where the loop takes its fast form, against the rule, and speeds that differ: through
// -2^31 in the middle of a pass (whose magnitude wraps, after which the envelope may leave the
// positive range and come back to it), a negative coefficient (a negative frequency), the passes
// split unevenly and the envelope subtracted from an output that holds something.
TEST(Ampdet, FollowsTheRuleThroughFullScaleAndOddSpeeds) {
    struct Case { const char* speeds; int shift; };
    const Case cases[] = {
        {"-f1 30 -f2 30", 1}, {"-f1 0 -f2 0", 1}, {"-f1 -30 -f2 -30", 2}, {"-f1 3000 -f2 3000", 1}, {"-f1 300 -f2 30", 1},
    };
    const int32_t n = 700;
    const std::vector<int32_t> parts = {300, 1, 2, 97, 300};
    for (const Case& c : cases) {
        std::vector<int32_t> x = noisy_sine(INT32_MAX >> c.shift, 400, 44100, n, 3);
        for (int32_t at : {150, 151, 301, 450}) x[at] = INT32_MIN;
        Rig rig(n);
        ZK_Buffer* in = rig.buffer();
        ZK_Buffer* out = rig.buffer();
        ZK_Buffer* rect = rig.buffer();
        ZK_Buffer* sub = rig.buffer();
        const std::string speeds = c.speeds;
        auto* plain = rig.effect<ZK_Effect_Ampdet>(("ZK_Effect_Ampdet -i %o -o %o -clock 44100 " + speeds).c_str(), in, out);
        auto* taken = rig.effect<ZK_Effect_Ampdet>(("ZK_Effect_Ampdet -i %o -o %o -a %o -mode sub -clock 44100 " + speeds).c_str(),
                                                   in, sub, rect);
        int32_t e = 0;
        size_t at = 0;
        for (int32_t m : parts) {
            rig.pipe->blockLength = m;
            std::copy(x.begin() + at, x.begin() + at + m, in->main);
            for (int32_t j = 0; j < m; ++j) sub->main[j] = 977 * j;
            rig.run();
            for (int32_t j = 0; j < m; ++j) {
                e = rule_step(e, x[at + j], plain->k1, plain->k2);
                ASSERT_EQ(out->main[j], e) << c.speeds << ", sample " << at + j;
                ASSERT_EQ(sub->main[j], zk_sub(977 * j, e)) << c.speeds << ", sample " << at + j;
                ASSERT_EQ(rect->main[j], x[at + j] == INT32_MIN ? INT32_MIN : std::abs(x[at + j])) << c.speeds;
            }
            at += m;
        }
        EXPECT_EQ(plain->envelope, e) << c.speeds;
        EXPECT_EQ(taken->envelope, e) << c.speeds;
    }
}

TEST(Ampdet, ShortOutputsBoundThePass) {
    Rig rig(16);
    ZK_Buffer* in = rig.buffer(std::vector<int32_t>(16, -7));
    ZK_Buffer* out = rig.fixed(4);
    ZK_Buffer* rect = rig.fixed(8);
    rig.effect("ZK_Effect_Ampdet -i %o -o %o -a %o -clock 44100", in, out, rect);
    rig.run();
    // The shortest buffer sets the pass length for all outputs: out holds 4, so rect gets 4 values
    // and its other 4 stay zero.
    EXPECT_EQ(std::vector<int32_t>(rect->main, rect->main + 8), (std::vector<int32_t>{7, 7, 7, 7, 0, 0, 0, 0}));
}

}  // namespace
