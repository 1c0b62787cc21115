#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZK/core/fixed.h"
#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/fourier.h"

namespace {

// A transform of 2^(s+1) points fed from its own input buffer of n samples, outside any pipe.
struct Rig {
    ZK_Buffer in;
    ZK_Fourier_Transform t;
    Rig(int32_t s, int32_t n, const char* direction = "forward", const char* window = "none") {
        in.setLength(n);
        ZK_cmd("ZK_Fourier_Transform %o -i %o -s %i -d %s -win %s", &t, &in, s, direction, window);
    }
    void run(const std::vector<int32_t>& x) {
        std::copy(x.begin(), x.end(), in.main);
        t.process();
    }
    std::vector<int32_t> spectrum() const {
        const ZK_Buffer* w = t.spectrum();
        return std::vector<int32_t>(w->main, w->main + w->capacity);
    }
};

std::vector<int32_t> sine(int32_t n, double amp, double period) {
    std::vector<int32_t> x(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) x[static_cast<size_t>(i)] = zk_trunc_i32(amp * std::sin(2 * 3.141592653589793 * i / period));
    return x;
}

TEST(FourierTransform, WorkedExamples) {
    struct Case {
        const char* name;
        int32_t s;
        const char* direction;
        std::vector<int32_t> input;
        std::vector<int32_t> expected;
    };
    std::vector<int32_t> one_bin(16, 0);
    one_bin[0] = 1000;
    std::vector<int32_t> flat(16);
    for (size_t i = 0; i < flat.size(); ++i) flat[i] = i % 2 ? 0 : 1000;
    // Bin 1 of a sine at the first harmonic lands on +i, bin 7 on -i: the positive exponent.
    std::vector<int32_t> sine_bins(16, 0);
    sine_bins[3] = 524285;
    sine_bins[15] = -524286;
    const Case cases[] = {
        {"constant 4000, each twiddled half rounded down", 1, "forward", {4000, 4000, 4000, 4000}, {3998, 0, 0, 0, 0, 0, 0, 0}},
        {"single bin back to a constant", 2, "backward", one_bin, flat},
        {"sampled sine", 2, "forward", sine(8, 1048576, 8), sine_bins},
    };
    for (const Case& c : cases) {
        Rig r(c.s, static_cast<int32_t>(c.input.size()), c.direction);
        r.run(c.input);
        std::vector<int32_t> got = r.spectrum();
        if (std::string(c.name) == "sampled sine") {
            // Only bins 1 and 7 are given exactly; the rest are rounding residue of a few units.
            EXPECT_EQ(got[2], 0) << c.name;
            EXPECT_EQ(got[3], 524285) << c.name;
            EXPECT_EQ(got[14], 0) << c.name;
            EXPECT_EQ(got[15], -524286) << c.name;
            for (int k : {0, 2, 3, 4, 5, 6})
                EXPECT_LE(std::abs(got[2 * k]) + std::abs(got[2 * k + 1]), 4) << c.name << " bin " << k;
        } else {
            EXPECT_EQ(got, c.expected) << c.name;
        }
    }
}

// The same block given whole or in two halves leaves the same history and spectrum.
TEST(FourierTransform, HistoryCarriesAcrossPasses) {
    std::vector<int32_t> x = sine(64, 1 << 28, 10.3);
    Rig whole(5, 64);
    whole.run(x);
    Rig split(5, 32);
    split.run(std::vector<int32_t>(x.begin(), x.begin() + 32));
    split.run(std::vector<int32_t>(x.begin() + 32, x.end()));
    EXPECT_EQ(whole.spectrum(), split.spectrum());
    // A further half block shifts the ring: the transform then sees samples 32 ... 95.
    Rig shifted(5, 64);
    std::vector<int32_t> later = sine(96, 1 << 28, 10.3);
    shifted.run(std::vector<int32_t>(later.begin() + 32, later.end()));
    split.run(std::vector<int32_t>(later.begin() + 64, later.end()));
    EXPECT_EQ(shifted.spectrum(), split.spectrum());
}

// Against a floating-point DFT with the same convention, X[k] = (1/M)·Σ x[n]·e^(+2πi·nk/M), and
// back again (both exponents positive, so the round trip reverses time: x[(M - n) mod M]); the
// fixed-point error grows by one or two units per stage (floors and truncated twiddles).
TEST(FourierTransform, MatchesModelAtEverySize) {
    std::srand(7);
    for (int32_t s : {0, 3, 5, 8}) {
        const int32_t m = 1 << (s + 1);
        std::vector<int32_t> x(static_cast<size_t>(m));
        for (int32_t& v : x) v = (std::rand() % 65536 - 32768) * 8192;
        Rig f(s, m);
        f.run(x);
        std::vector<int32_t> spec = f.spectrum();
        double worst = 0;
        for (int32_t k = 0; k < m; ++k) {
            long double re = 0, im = 0;
            for (int32_t n = 0; n < m; ++n) {
                const long double a = 2 * 3.14159265358979323846L * n * k / m;
                re += x[static_cast<size_t>(n)] * std::cos(a);
                im += x[static_cast<size_t>(n)] * std::sin(a);
            }
            worst = std::max({worst, std::fabs(static_cast<double>(re / m - spec[2 * k])), std::fabs(static_cast<double>(im / m - spec[2 * k + 1]))});
        }
        EXPECT_LE(worst, 2.0 * (s + 1)) << "s = " << s;

        Rig b(s, 2 * m, "backward");
        b.run(spec);
        std::vector<int32_t> back = b.spectrum();
        for (int32_t n = 0; n < m; ++n) {
            EXPECT_NEAR(back[2 * n], x[static_cast<size_t>((m - n) % m)], 4.0 * m) << "s = " << s << " n = " << n;
            EXPECT_NEAR(back[2 * n + 1], 0, 4.0 * m) << "s = " << s << " n = " << n;
        }
    }
}

TEST(FourierTransform, SinWindowWeightsOldestByZeroAndMiddleByOne) {
    const int32_t m = 16;
    std::vector<int32_t> oldest(m, 0), middle(m, 0);
    oldest[0] = 1 << 24;
    middle[m / 2] = 1 << 24;
    Rig a(3, m, "forward", "sin");
    a.run(oldest);
    EXPECT_EQ(a.spectrum(), std::vector<int32_t>(2 * m, 0));
    Rig b(3, m, "forward", "sin");
    Rig plain(3, m);
    b.run(middle);
    plain.run(middle);
    EXPECT_EQ(b.spectrum(), plain.spectrum());
}

TEST(FourierTransform, Options) {
    ZK_Fourier_Transform* t = nullptr;
    const char *d = nullptr, *win = nullptr;
    int32_t s = 0;
    ZK_Buffer* w = nullptr;
    ASSERT_EQ(ZK_cmd("ZK_Fourier_Transform -s 3 -d backward -d sideways -d -win sin -win cos -win -s -w", &t, &d, &win, &s, &w), ZK_OK);
    EXPECT_STREQ(d, "backward");
    EXPECT_STREQ(win, "sin");
    EXPECT_EQ(s, 3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->capacity, 32);
    // Sizes outside 0 ... 11 would index past the twiddle table: refused, the old size stays.
    for (int32_t bad : {-1, 12, 40}) {
        ZK_cmd("ZK_Fourier_Transform %o -s %i -s", t, bad, &s);
        EXPECT_EQ(s, 3) << bad;
    }
    ZK_cmd("ZK_Fourier_Transform %o -s 11 -w", t, &w);
    EXPECT_EQ(w->capacity, 8192);
    ZK_cmd("%o -delete", t);
}

// Nothing is read beyond what the input holds: a short input reads as zero-padded, and samples
// past its length (here non-zero) are never touched. A transform without a size does nothing.
TEST(FourierTransform, BoundedByWhatBuffersHold) {
    ZK_Buffer in;
    in.setLength(16);
    for (int32_t j = 0; j < 16; ++j) in.main[j] = 777777;
    in.main[0] = 1000;
    in.main[1] = 0;
    in.main[2] = 0;
    in.length = 3;
    ZK_Fourier_Transform t;
    t.setInput(&in);
    t.process();  // no "s" yet
    ZK_cmd("ZK_Fourier_Transform %o -s 2 -d backward", &t);
    t.process();
    const int32_t* w = t.spectrum()->main;
    for (int32_t n = 0; n < 8; ++n) {
        EXPECT_EQ(w[2 * n], 1000) << n;
        EXPECT_EQ(w[2 * n + 1], 0) << n;
    }
    // A spectrum cut short by a command leaves the transform idle instead of writing past it.
    ZK_cmd("ZK_Buffer %o -l 5", t.spectrum());
    t.process();
}

}  // namespace
