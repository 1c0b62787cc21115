#include <numbers>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <complex>
#include <cstdint>
#include <vector>

#include "ZK/engine/filters.h"
#include "rig.h"
#include "signals.h"

namespace {

TEST(FilterCoefficients, OnePole) {
    struct Case { int32_t f, fs; bool computed; uint32_t k; };
    const Case cases[] = {
        {50, 44100, true, 30380036},
        {1500, 44100, true, 756268678},
        {0, 44100, false, 0},
        {50, 0, false, 0},
    };
    for (const Case& c : cases) {
        uint32_t k = 0;
        EXPECT_EQ(zk_onepole_coefficient(c.f, c.fs, k), c.computed) << c.f << " Hz at " << c.fs;
        EXPECT_EQ(k, c.k) << c.f << " Hz at " << c.fs;
    }
}

TEST(FilterCoefficients, BandPass) {
    struct Case { float f, q; int32_t fs; bool computed; };
    const Case cases[] = {
        {1000, 0.618f, 44100, true},
        {1000, 1, 44100, false},
        {1000, 0, 44100, false},
        {1000, 1.5f, 44100, false},   // negative damping: refused
        {1000, -0.5f, 44100, false},  // likewise
        {0, 0.618f, 44100, false},
        {1000, 0.618f, 0, false},
    };
    for (const Case& c : cases) {
        uint32_t k[3] = {7, 8, 9};
        ASSERT_EQ(zk_bandpass_coefficients(c.f, c.q, c.fs, k), c.computed) << c.f << " q " << c.q << " at " << c.fs;
        if (c.computed) {
            EXPECT_EQ(k[0], 163171937u);
            EXPECT_EQ(k[1], 285650572u);
            EXPECT_EQ(k[2], 142825286u);
        } else {
            EXPECT_EQ(k[0], 7u);
        }
    }
}

// Centres high against the rate: K0 and K1 past 2^31 are kept whole, and a centre above 0.3 of the
// rate is computed as 0.3 of it (nearer to rate/pi the recursion loses its damping).
TEST(FilterCoefficients, BandPassHighCentres) {
    uint32_t k[3];
    ASSERT_TRUE(zk_bandpass_coefficients(8400, 0.84f, 32000, k));
    EXPECT_EQ(k[0], 2747491963u);
    EXPECT_EQ(k[1], 963021023u);
    EXPECT_EQ(k[2], 481510511u);
    ASSERT_TRUE(zk_bandpass_coefficients(1000, 0.3f, 8000, k));
    EXPECT_EQ(k[1], 2334857553u) << "wide band: K1 past 2^31";
    ASSERT_TRUE(zk_bandpass_coefficients(8400, 0.84f, 28000, k));
    EXPECT_EQ(k[0], 3401007452u) << "0.3 of the rate exactly: as given";
    struct Pair { float f, q; int32_t fs; float as; };
    const Pair pairs[] = {{8400, 0.84f, 26000, 7800}, {8400, 0.84f, 8000, 2400}, {3000, 0.5f, 8000, 2400},
                          {4895, 0.87f, 11025, 3307.5f}};
    for (const Pair& c : pairs) {
        uint32_t high[3], clamped[3];
        ASSERT_TRUE(zk_bandpass_coefficients(c.f, c.q, c.fs, high));
        ASSERT_TRUE(zk_bandpass_coefficients(c.as, c.q, c.fs, clamped));
        EXPECT_EQ(std::vector<uint32_t>(high, high + 3), std::vector<uint32_t>(clamped, clamped + 3)) << c.f << " at " << c.fs;
    }
    for (float f : {-1000.f, std::nanf("")}) EXPECT_FALSE(zk_bandpass_coefficients(f, 0.5f, 44100, k)) << f;
    EXPECT_FALSE(zk_bandpass_coefficients(1000, 0.5f, -44100, k));
}

TEST(FilterOptions, SettingsClockAndRetuning) {
    Rig rig(4);
    int32_t f = 0;
    auto* lp = rig.effect<ZK_Effect_Lopass>("ZK_Effect_Lopass -f 50.9 -f", &f);
    EXPECT_EQ(f, 50) << "whole Hz, truncated";
    EXPECT_EQ(lp->k, 0u) << "no clock yet";
    ZK_cmd("ZK_Effect %o -clock 44100", lp);
    EXPECT_EQ(lp->k, 30380036u) << "the clock retunes";
    ZK_cmd("%o -f 0 -clock 0", lp);
    EXPECT_EQ(lp->k, 30380036u) << "zero cutoff or clock keeps the coefficient";

    float q = 0, fc = 0;
    auto* bp = rig.effect<ZK_Effect_Bapass>("ZK_Effect_Bapass -clock 44100 -q 0.618 -f 1000 -f", &fc);
    EXPECT_EQ(fc, 1000.f);
    EXPECT_EQ(bp->k0, 163171937u);
    ZK_cmd("%o -q 1 -q", bp, &q);
    EXPECT_EQ(q, 1.f);
    EXPECT_EQ(bp->k0, 163171937u) << "q = 1 keeps the previous coefficients";
    ZK_cmd("%o -q 1.5 -f 2000", bp);
    EXPECT_EQ(bp->k0, 163171937u) << "q above 1 keeps them as well";
}

TEST(FilterFresh, LopassOutputsZeroHipassPassesInput) {
    Rig rig(4);
    ZK_Buffer* in = rig.buffer({5, -6, 1 << 30, INT32_MIN});
    ZK_Buffer* lo = rig.buffer({9, 9, 9, 9});
    ZK_Buffer* hi = rig.buffer();
    rig.effect("ZK_Effect_Lopass -i %o -o %o -clock 44100", in, lo);
    rig.effect("ZK_Effect_Hipass -i %o -o %o -clock 44100", in, hi);
    rig.run();
    EXPECT_EQ(std::vector<int32_t>(lo->main, lo->main + 4), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int32_t>(hi->main, hi->main + 4), (std::vector<int32_t>{5, -6, 1 << 30, INT32_MIN}));
}

// A step of 2^28 through the 50 Hz low-pass at 44100 Hz against y(n) = A(1 - (1 - a)^n), a = K/2^32:
// it rises with a time constant of fs/(2 pi 50) samples, never overshoots, and settles 141 below,
// where d*K/2^32 rounds down to 0. The high-pass, input minus low-pass, decays to that remainder.
TEST(OnePole, StepResponseAgainstModel) {
    const int32_t A = 1 << 28, n = 8820;
    Rig rig(n);
    ZK_Buffer* in = rig.buffer(std::vector<int32_t>(n, A));
    ZK_Buffer* lo = rig.buffer();
    ZK_Buffer* hi = rig.buffer();
    auto* lp = rig.effect<ZK_Effect_Lopass>("ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 50", in, lo);
    rig.effect("ZK_Effect_Hipass -i %o -o %o -clock 44100 -f 50", in, hi);
    rig.run();
    const double a = lp->k / 4294967296.0;
    for (int32_t j = 0; j < n; ++j) {
        const double model = A * (1 - std::pow(1 - a, j + 1));
        ASSERT_NEAR(lo->main[j], model, 160) << j;
        ASSERT_LE(lo->main[j], A) << j;
        if (j) {
            ASSERT_GE(lo->main[j], lo->main[j - 1]) << j;
        }
        ASSERT_EQ(hi->main[j], A - lo->main[j]) << j;
    }
    const int32_t tau = static_cast<int32_t>(std::lround(44100 / (2 * std::numbers::pi * 50)));  // 140 samples
    EXPECT_NEAR(lo->main[tau - 1] / double(A), 1 - std::exp(-1.0), 0.005);
    EXPECT_EQ(lo->main[n - 1], A - 141);
    EXPECT_EQ(hi->main[n - 1], 141);
    rig.run();
    EXPECT_EQ(lo->main[0], A - 141) << "settled for good";
}

// Gain of the band-pass at f, f/2 and 2f, measured over whole periods once settled, against the
// frequency response of its own difference equation and against unity and 0.55.
TEST(BandPass, GainAtCentreHalfAndDouble) {
    struct Case { double hz, nominal, tolerance; };
    const Case cases[] = {{1000, 1.0, 0.001}, {500, 0.5547, 0.01}, {2000, 0.5547, 0.01}};
    for (const Case& c : cases) {
        const int32_t part = 441, parts = 60;  // 441 samples hold whole periods of all three
        Rig rig(part);
        ZK_Buffer* in = rig.buffer();
        ZK_Buffer* out = rig.buffer();
        auto* bp = rig.effect<ZK_Effect_Bapass>("ZK_Effect_Bapass -i %o -o %o -f 1000 -q 0.618 -clock 44100", in, out);
        const std::vector<int32_t> x = sine(1 << 28, c.hz, 44100, part * parts);
        const std::vector<int32_t> y = rig.stream(in, out, x, std::vector<int32_t>(parts, part));
        const double gain = amplitude(y, c.hz, 44100, part * (parts - 1), part) / (1 << 28);

        const double k0 = bp->k0 / 2147483648.0, k1 = bp->k1 / 2147483648.0, k2 = bp->k2 / 2147483648.0;
        const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * c.hz / 44100), z2 = z1 * z1;
        const double model = std::abs(k2 * (1.0 - z2) / (1.0 - (2 - 2 * k0) * z1 - (k1 - 1) * z2));
        EXPECT_NEAR(gain, model, 0.001 * model) << c.hz << " Hz";
        EXPECT_NEAR(gain, c.nominal, c.tolerance) << c.hz << " Hz";
    }
}

// Short sequences through each filter, worked out by hand from the step rules (the one-pole with an
// odd K rounding to nearest and an even K flooring; extreme inputs wrap), whole and split in two.
TEST(FilterSteps, BitExactSequences) {
    const std::vector<int32_t> x = {1 << 28, 1 << 28, -(1 << 30), INT32_MAX, INT32_MIN, 7, -7, 0};
    const std::vector<int32_t> impulses = {1 << 28, 0, 0, -(1 << 30), INT32_MAX, INT32_MIN, 12345, 0};
    struct Case { const char* command; const std::vector<int32_t>& in; std::vector<int32_t> want; };
    const Case cases[] = {
        {"ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 1000", x,  // K = 535616699
         {33476044, 62777358, -78955654, -336917603, -562709639, -492535255, -431112179, -377349050}},
        {"ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 3000", x,  // K = 1286080974
         {80380060, 136691191, -225759735, -801198940, -1204329169, -843705972, -591067451, -414078769}},
        {"ZK_Effect_Hipass -i %o -o %o -clock 44100 -f 1000", x,
         {234959412, 205658098, -994786170, -1810566046, -1584774009, 492535262, 431112172, 377349050}},
        {"ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 1000 -q 0.618", impulses,
         {17853160, 32993252, 27641104, -48935541, 28426345, 23546529, -123954846, -392312547}},
    };
    for (const Case& c : cases) {
        for (const auto& parts : {std::vector<int32_t>{8}, std::vector<int32_t>{3, 5}}) {
            Rig rig(8);
            ZK_Buffer* in = rig.buffer();
            ZK_Buffer* out = rig.buffer();
            rig.effect(c.command, in, out);
            EXPECT_EQ(rig.stream(in, out, c.in, parts), c.want) << c.command << " in " << parts.size() << " pass(es)";
        }
    }
}

// Each filter gives the same samples whether a signal runs in one pass or split across several.
TEST(FilterState, CarriesAcrossPasses) {
    const char* commands[] = {
        "ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 1500",
        "ZK_Effect_Hipass -i %o -o %o -clock 44100 -f 50",
        "ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 1000 -q 0.618",
    };
    const std::vector<int32_t> x = noisy_sine(1 << 29, 700, 44100, 1000, 7);
    for (const char* command : commands) {
        std::vector<int32_t> whole, split;
        for (auto* y : {&whole, &split}) {
            Rig rig(1000);
            ZK_Buffer* in = rig.buffer();
            ZK_Buffer* out = rig.buffer();
            rig.effect(command, in, out);
            *y = rig.stream(in, out, x, y == &whole ? std::vector<int32_t>{1000} : std::vector<int32_t>{1, 436, 563});
        }
        EXPECT_EQ(whole, split) << command;
    }
}

// Lopass in "sub" leaves the output's own content minus its low band; Bapass in "stn" gives exactly
// the negation of "set". Both keep their recursion on the filter's own value. Hipass ignores modes.
TEST(FilterModes, LopassSubBapassStnHipassIgnores) {
    const int32_t n = 300;
    Rig rig(n);
    ZK_Buffer* in = rig.buffer();
    ZK_Buffer* low = rig.buffer();
    ZK_Buffer* rest = rig.buffer();
    ZK_Buffer* set = rig.buffer();
    ZK_Buffer* stn = rig.buffer();
    ZK_Buffer* hiSet = rig.buffer();
    ZK_Buffer* hiAdd = rig.buffer();
    rig.effect("ZK_Effect_Hipass -i %o -o %o -clock 44100 -f 1500", in, hiSet);
    rig.effect("ZK_Effect_Hipass -i %o -o %o -clock 44100 -f 1500 -mode add", in, hiAdd);
    rig.effect("ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 1500", in, low);
    rig.effect("ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 1500 -mode sub", in, rest);
    rig.effect("ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 1000 -q 0.618", in, set);
    rig.effect("ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 1000 -q 0.618 -mode stn", in, stn);
    const std::vector<int32_t> x = noisy_sine(1 << 30, 900, 44100, 2 * n, 3);
    for (int pass = 0; pass < 2; ++pass) {
        std::copy(x.begin() + pass * n, x.begin() + (pass + 1) * n, in->main);
        for (int32_t j = 0; j < n; ++j) {
            rest->main[j] = j * 1000 - pass;
            hiAdd->main[j] = 12345;
        }
        rig.run();
        for (int32_t j = 0; j < n; ++j) {
            ASSERT_EQ(rest->main[j], zk_sub(j * 1000 - pass, low->main[j])) << pass << ":" << j;
            ASSERT_EQ(stn->main[j], zk_neg(set->main[j])) << pass << ":" << j;
            ASSERT_EQ(hiAdd->main[j], hiSet->main[j]) << pass << ":" << j;
        }
    }
}

TEST(FilterReset, ClearsStateKeepsCoefficients) {
    Rig rig(8);
    ZK_Buffer* in = rig.buffer(std::vector<int32_t>(8, 1 << 28));
    ZK_Buffer* out = rig.buffer();
    auto* lp = rig.effect<ZK_Effect_Lopass>("ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 1500", in, out);
    auto* bp = rig.effect<ZK_Effect_Bapass>("ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 1000 -q 0.618", in, out);
    rig.run();
    EXPECT_NE(lp->s, 0);
    EXPECT_NE(bp->y1, 0);
    rig.pipe->reset();
    EXPECT_EQ(lp->s, 0);
    EXPECT_EQ(bp->x1 | bp->x2 | bp->y1 | bp->y2, 0);
    EXPECT_EQ(lp->k, 756268678u);
    EXPECT_EQ(bp->k1, 285650572u);
}

// The speaker's highest bands, the drive's post-filter and the room tone at the rates where their
// centres come near or above rate/pi: an impulse dies away (to the few units of a rounding cycle),
// nothing grows past the input, and a sine at the centre comes out with the gain of the filter's own
// difference equation.
TEST(BandPass, StableAtLowRates) {
    const int32_t n = 8192, A = 1 << 28;
    for (int32_t fs : {8000, 11025, 22050, 26000, 28000, 32000}) {
        for (float f : {8400.f, 5940.6f, 4895.f, 3000.f}) {
            for (float q : {0.3f, 0.84f}) {
                Rig rig(n);
                std::vector<int32_t> impulse(n, 0);
                impulse[0] = A;
                ZK_Buffer* in = rig.buffer(impulse);
                ZK_Buffer* out = rig.buffer();
                auto* bp = rig.effect<ZK_Effect_Bapass>("ZK_Effect_Bapass -i %o -o %o -clock %i -f %f -q %f", in, out,
                                                        fs, static_cast<double>(f), static_cast<double>(q));
                rig.run();
                int32_t peak = 0, tail = 0;
                for (int32_t j = 0; j < n; ++j) {
                    const int32_t m = out->main[j] == INT32_MIN ? INT32_MAX : std::abs(out->main[j]);
                    peak = std::max(peak, m);
                    if (j >= n - 1024) tail = std::max(tail, m);
                }
                EXPECT_LE(peak, A) << f << " Hz, q " << q << " at " << fs;
                EXPECT_LE(tail, 16) << f << " Hz, q " << q << " at " << fs;

                const double hz = std::min(static_cast<double>(f), 0.3 * fs);
                const std::vector<int32_t> y = rig.stream(in, out, sine(A, hz, fs, n), {n});
                const double k0 = bp->k0 / 2147483648.0, k1 = bp->k1 / 2147483648.0, k2 = bp->k2 / 2147483648.0;
                const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * hz / fs), z2 = z1 * z1;
                const double model = std::abs(k2 * (1.0 - z2) / (1.0 - (2 - 2 * k0) * z1 - (k1 - 1) * z2));
                // Over 4096 samples, whole periods or not, the measure is within a fraction of a per cent.
                EXPECT_NEAR(amplitude(y, hz, fs, n / 2, n / 2) / A, model, 0.01) << f << " Hz, q " << q << " at " << fs;
            }
        }
    }
}

// A full-scale square at the input (-2^30 two samples before +2^30 at every rising edge), then
// silence: the band-pass decays as for any other input instead of oscillating at full scale.
TEST(BandPass, DecaysAfterAFullScaleSquare) {
    const int32_t part = 512, parts = 100, F = 1 << 30;
    std::vector<int32_t> x(part * parts, 0);
    for (int32_t j = 0; j < 6 * part; ++j) x[j] = (j / 50) % 2 ? F : -F;
    Rig rig(part);
    ZK_Buffer* in = rig.buffer();
    ZK_Buffer* out = rig.buffer();
    rig.effect("ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 50 -q .618", in, out);
    const std::vector<int32_t> y = rig.stream(in, out, x, std::vector<int32_t>(parts, part));
    int32_t peak = 0, tail = 0;
    for (size_t j = 0; j < y.size(); ++j) {
        const int32_t m = y[j] == INT32_MIN ? INT32_MAX : std::abs(y[j]);
        peak = std::max(peak, m);
        if (j >= y.size() - part) tail = std::max(tail, m);
    }
    EXPECT_LE(peak, F + F / 2) << "the band's own swing, no wrap";
    EXPECT_LE(tail, 1 << 16) << "a second of silence later";
}

TEST(BandPass, AtMost65536SamplesPerPass) {
    Rig rig(1);
    ZK_Buffer* in = rig.fixed(65540);
    ZK_Buffer* out = rig.fixed(65540);
    std::fill(in->main, in->main + 65540, 1 << 20);
    std::fill(out->main, out->main + 65540, 77);
    rig.effect("ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 1000 -q 0.618", in, out);
    rig.run();
    EXPECT_NE(out->main[65535], 77);
    EXPECT_EQ(std::vector<int32_t>(out->main + 65536, out->main + 65540), (std::vector<int32_t>{77, 77, 77, 77}));
}

}  // namespace
