// The rotating-tap shifters: the window from the clock, the still taps read exactly, the sweep's
// direction, reset, and the ring bounds under any clock, step and phase.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "ZK/engine/shift.h"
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
