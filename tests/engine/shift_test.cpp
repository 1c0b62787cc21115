// The rotating-tap shifters: the window from the clock, the still taps read exactly, the sweep's
// direction, every output against a sample-by-sample model at every vector level, reset, and the
// ring bounds under any clock, step and phase.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "ZK/core/fixed.h"
#include "ZK/core/zk_math.h"
#include "ZK/engine/shift.h"
#include "ZK/engine/simd.h"
#include "pipe_harness.h"

namespace {

class Shifter : public PipeHarness {
protected:
    void build(const char* cls, int32_t n, int32_t clock, const std::string& options = "") {
        open(n);
        in = buffer(n);
        out = buffer(n + 4, n);
        const std::string command = std::string(cls) + " -i %o -o %o -clock %i" + options;
        ASSERT_EQ(ZK_cmd(command.c_str(), &shifter, in, out, clock), ZK_OK);
        keep(shifter);
    }
    // Runs x through in passes of the block length; answers the outputs.
    std::vector<int32_t> run(const std::vector<int32_t>& x) {
        std::vector<int32_t> got;
        const size_t n = static_cast<size_t>(in->capacity);
        for (size_t at = 0; at < x.size(); at += n) {
            fill(in, std::vector<int32_t>(x.begin() + at, x.begin() + at + n));
            pipe->process();
            auto part = read(out, 0, in->capacity);
            got.insert(got.end(), part.begin(), part.end());
        }
        return got;
    }
    ZK_Buffer *in = nullptr, *out = nullptr;
    ZK_Effect_Shifter* shifter = nullptr;
};

TEST_F(Shifter, WindowFollowsTheClockWithinTheRing) {
    struct Case {
        int32_t clock, window;
    } cases[] = {
        {48000, 8388608},  {44100, 7707033},  {96000, 16777216},
        {383951, 67100300}, {384000, ZK_Effect_Shifter::kMaxWindow}, {10000000, ZK_Effect_Shifter::kMaxWindow},
        {0, 1},            {-44100, 1},
    };
    build("ZK_Effect_Shift", 4, 48000);
    for (const Case& c : cases) {
        ZK_cmd("ZK_Effect %o -clock %i", shifter, c.clock);
        EXPECT_EQ(shifter->window, c.window) << c.clock;
    }
}

// With s = 0 and phi = 0 one tap carries all the signal (g1 = 0, g2 = 1): the output is the input
// 470.4 samples late at 44100 Hz, read between 470 and 471 samples back with fraction 6553/16384.
TEST_F(Shifter, StillTapsDelayByTheWindow) {
    const std::vector<int32_t> x = noise(1024, 11, 1);
    auto at = [&](int64_t i) -> int64_t { return i < 0 ? 0 : x[static_cast<size_t>(i)]; };
    for (const char* cls : {"ZK_Effect_Nshift", "ZK_Effect_Shift"}) {
        const bool coarse = std::string(cls) == "ZK_Effect_Nshift";
        std::vector<int32_t> expected;
        for (int64_t i = 0; i < 1024; ++i) {
            if (coarse)
                expected.push_back(static_cast<int32_t>(static_cast<uint32_t>((at(i - 471) >> 14) * 6553 + (at(i - 470) >> 14) * 9831)));
            else
                expected.push_back(static_cast<int32_t>((at(i - 471) * 6553 + at(i - 470) * 9831) >> 14));
        }
        for (int32_t n : {1024, 512}) {
            SCOPED_TRACE(std::string(cls) + " block " + std::to_string(n));
            build(cls, n, 44100);
            EXPECT_EQ(run(x), expected);
            EXPECT_EQ(read(out, n, 4), std::vector<int32_t>(4, 0)) << "guard samples";
            restart();
        }
    }
}

// Counts upward zero crossings of the output against the input's: a step of -328 raises the
// pitch by 1 + 328/16384, about 2 %.
TEST_F(Shifter, NegativeStepRaisesThePitch) {
    std::vector<int32_t> x(44544);
    for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<int32_t>(2.0e8 * std::sin(2 * std::numbers::pi * static_cast<double>(i) / 100.0));
    for (const char* cls : {"ZK_Effect_Nshift", "ZK_Effect_Shift"}) {
        SCOPED_TRACE(cls);
        build(cls, 512, 44100, " -s -328");
        const auto y = run(x);
        int crossings = 0;
        for (size_t i = 2000; i < y.size(); ++i) crossings += y[i - 1] < 0 && y[i] >= 0;
        const double ratio = crossings / ((y.size() - 2000) / 100.0);
        EXPECT_GT(ratio, 1.01);
        EXPECT_LT(ratio, 1.03);
        restart();
    }
}

// Each sample as the shifters' rule reads, one after the other: the phase moved, both window sines
// by zk_sin, their squares, and for the normalising shifter the quotients and the echo.
struct ShifterModel {
    bool precise;
    int32_t N, step, phase, write = 0;
    std::vector<int32_t> ring = std::vector<int32_t>(ZK_Effect_Shifter::kRing), echo = ring;

    int32_t tap(const std::vector<int32_t>& r, int64_t a) const {
        const int64_t k = a / 16384;
        const uint32_t base = static_cast<uint32_t>(write) + static_cast<uint32_t>(static_cast<uint64_t>(k));
        const int32_t f = static_cast<int32_t>(a - 16384 * k);
        const int32_t x0 = r[base & 8191u], x1 = r[(base + 1u) & 8191u];
        if (precise) return zk_low32((static_cast<int64_t>(x1) * f + static_cast<int64_t>(x0) * (16384 - f)) >> 14);
        return zk_add(zk_mul32(x1 >> 14, f), zk_mul32(x0 >> 14, 16384 - f));
    }
    int32_t next(int32_t x) {
        write = static_cast<int32_t>((static_cast<uint32_t>(write) - 1u) & 8191u);
        ring[static_cast<size_t>(write)] = x;
        phase = zk_add(phase, step);
        if (phase < 0) phase = zk_add(phase, N);
        else if (static_cast<uint32_t>(phase) >= static_cast<uint32_t>(N)) phase = zk_sub(phase, N);
        const long double pi = 3.14159265358979323846264338327950288L, twoN = 2.0L * N;
        const double s1 = zk_sin(static_cast<double>(static_cast<long double>(phase) * pi / twoN));
        const double s2 = zk_sin(static_cast<double>((static_cast<long double>(phase) + N) * pi / twoN));
        const long double g1 = static_cast<long double>(s1) * s1, g2 = static_cast<long double>(s2) * s2;
        long double y = tap(ring, phase) * g1 + tap(ring, static_cast<int64_t>(phase) + N) * g2;
        if (!precise) return zk_trunc_i32(y);
        const long double larger = g1 < g2 ? g2 : g1, smaller = g1 < g2 ? g1 : g2;
        const long double ratio = 1.0L - static_cast<long double>(step) / 16384.0L;
        const int32_t d = ratio == 0 ? INT32_MIN : zk_trunc_i32(static_cast<long double>(N) / ratio);
        y = (1.0L / larger) * y - tap(echo, d) * (smaller / larger);
        return echo[static_cast<size_t>(write)] = zk_trunc_i32(y);
    }
};

// Windows from 1 to the largest, steps that sweep either way, that stand still (0 and N) or that
// wrap every sample, phases at and outside the window's ends, blocks of odd lengths.
TEST_F(Shifter, EveryLevelFollowsTheSampleBySampleRule) {
    struct Case {
        int32_t clock, step, phase, block;
    } cases[] = {
        {44100, -16, 0, 512},       {44100, -16, 7707032, 100},  {44100, 16, 7707032, 77},
        {48000, -328, 5, 64},       {48000, 8388608, 12345, 65}, {96000, 0, 777, 512},
        {0, 3, 0, 33},              {1, 3, -5, 100},             {10000000, -16384 * 3, 1, 512},
        {10000000, 1 << 30, 2147483647, 129}, {44100, 3853516, 1, 200}, {44100, -2147483647, -2147483648, 31},
    };
    const std::vector<int32_t> x = noise(3000, 21, 1);
    for (const char* cls : {"ZK_Effect_Nshift", "ZK_Effect_Shift"})
        for (const Case& c : cases)
            for (int32_t level = ZK_SIMD_PLAIN; level <= zk_simd_runnable(); ++level) {
                const std::string where = std::string(cls) + " clock " + std::to_string(c.clock) + " -s " +
                                          std::to_string(c.step) + " -p " + std::to_string(c.phase) + " at " +
                                          zk_simd_name(static_cast<zk_simd>(level));
                ASSERT_TRUE(zk_simd_force(static_cast<zk_simd>(level)));
                build(cls, c.block, c.clock, " -s " + std::to_string(c.step) + " -p " + std::to_string(c.phase));
                ShifterModel model{std::string(cls) == "ZK_Effect_Shift", shifter->window, c.step, c.phase};
                std::vector<int32_t> expected;
                const size_t n = x.size() / static_cast<size_t>(c.block) * static_cast<size_t>(c.block);
                for (size_t i = 0; i < n; ++i) expected.push_back(model.next(x[i]));
                const std::vector<int32_t> got = run(std::vector<int32_t>(x.begin(), x.begin() + static_cast<long>(n)));
                restart();
                zk_simd_force(zk_simd_supported());
                ASSERT_EQ(got, expected) << where;
            }
}

TEST_F(Shifter, ResetSilencesBothRings) {
    build("ZK_Effect_Shift", 512, 44100, " -s -16");
    run(noise(1024, 5, 2));
    ZK_cmd("ZK_Effect %o -on 0", shifter);
    run(std::vector<int32_t>(1024, 0));
    for (int32_t i = 0; i < ZK_Effect_Shifter::kRing; ++i)
        ASSERT_TRUE(shifter->inputRing()[i] == 0 && shifter->outputRing()[i] == 0) << i;
    ZK_cmd("ZK_Effect_Shift %o -on 1 -s 0 -p 0", shifter);
    fill(in, 1 << 20);
    pipe->process();
    // Being switched on, the shifter wrote the shadow array; nothing later blended it.
    const int32_t* y = out->shadow;
    EXPECT_EQ(std::vector<int32_t>(y, y + 470), std::vector<int32_t>(470, 0)) << "only new input";
    EXPECT_EQ(y[471], 1 << 20);
}

TEST_F(Shifter, OptionsTruncateAndAnswer) {
    build("ZK_Effect_Nshift", 4, 44100);
    int32_t s = 0, p = 0;
    ZK_cmd("ZK_Effect_Nshift %o -s -16.9 -s -p 100.7 -p", shifter, &s, &p);
    EXPECT_EQ(s, -16);
    EXPECT_EQ(p, 100);
}

// Steps, phases and clocks far outside what the amplifier uses: every read stays in the rings, and
// no integer overflows (the sanitizer build checks the latter).
TEST_F(Shifter, AnyClockStepAndPhaseStayInsideTheRings) {
    const std::vector<int32_t> x = noise(1024, 9);
    struct Case {
        int32_t clock;
        const char* options;
    } cases[] = {
        {0, " -s 1000"}, {10000000, " -s -2147483648 -p 2147483647"}, {44100, " -s 16384"},
        {44100, " -s 2147483647 -p -2147483648"}, {1, " -s 3 -p -5"},
    };
    for (const char* cls : {"ZK_Effect_Nshift", "ZK_Effect_Shift"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cls) + c.options);
            build(cls, 512, c.clock, c.options);
            run(x);
            EXPECT_EQ(read(out, 512, 4), std::vector<int32_t>(4, 0));
            restart();
        }
}

}  // namespace
