/*
 * Checks two signal generators by running them straight into a buffer, with no pipe. A helper runs
 * passes of chosen lengths and joins their output, so one expected sequence can be checked however
 * the passes are cut. The envelope is compared with worked values, and the noise with a replay of
 * the C library's random sequence from the same seed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/gener.h"

namespace {

// Runs the generator over passes of the given lengths and gathers what it wrote.
std::vector<int32_t> generate(ZK_Effect& g, ZK_Buffer& out, const std::vector<int32_t>& passes) {
    std::vector<int32_t> all;
    for (int32_t n : passes) {
        // Only the length field changes between passes, so no pass length may exceed the capacity
        // set beforehand.
        out.length = n;
        g.process();
        all.insert(all.end(), out.main, out.main + n);
    }
    return all;
}

TEST(GenerExp, HoldsThenDecaysAcrossPasses) {
    // The lengths must total 1000, the count checked below. In the split run the decay starts
    // inside the second pass, at its index 168 (501 - 333).
    for (const std::vector<int32_t>& passes : {std::vector<int32_t>{1000}, std::vector<int32_t>{333, 667}}) {
        ZK_Buffer out;
        out.setLength(1000);
        ZK_Gener_Exp g;
        ZK_cmd("ZK_Gener_Exp %o -o %o -beg 0.5 -time 0.1 -clock 1000", &g, &out);
        std::vector<int32_t> v = generate(g, out, passes);
        for (int32_t i = 0; i <= 500; ++i) ASSERT_EQ(v[static_cast<size_t>(i)], 33554432) << i;
        EXPECT_LT(v[501], 33554432);
        EXPECT_EQ(v[600], 12343985) << "trunc(2^25·exp(-1)) at t = 0.6";
        EXPECT_EQ(g.counter, 1000);
        g.restart();
        out.length = 1;
        g.process();
        EXPECT_EQ(out.main[0], 33554432) << "restart begins the envelope again";
    }
}

TEST(GenerExp, OptionsAndRefusals) {
    ZK_Buffer out;
    out.setLength(4);
    ZK_Gener_Exp* g = nullptr;
    float beg = 0, time = 0;
    ZK_cmd("ZK_Gener_Exp -o %o -beg 2 -beg -time 0.25 -time 0 -time -5 -time", &g, &out, &beg, &time);
    EXPECT_EQ(beg, 2.0f);
    EXPECT_EQ(time, 0.25f) << "a time of 0 or less would divide by zero: refused";
    // Without a clock there is no time axis: the output is left alone.
    for (int32_t j = 0; j < 4; ++j) out.main[j] = 9;
    g->process();
    EXPECT_EQ(out.main[3], 9);
    EXPECT_EQ(g->counter, 0);
    ZK_cmd("%o -delete", g);
}

TEST(GenerWhite, DrawsFromTheStandardGeneratorLastSampleFirst) {
    ZK_Buffer out;
    out.setLength(4096);
    ZK_Gener_White* g = nullptr;
    ZK_cmd("ZK_Gener_White -o %o", &g, &out);
    std::srand(12345);
    std::vector<int32_t> expected(4096);
    // Filled from the end because the draw order matters: the first draw belongs to sample 4095. A
    // draw of 0 gives -16384 · 65536 = -1073741824.
    for (int32_t i = 4095; i >= 0; --i) expected[static_cast<size_t>(i)] = (std::rand() % 32768 - 16384) * 65536;
    std::srand(12345);
    g->process();
    EXPECT_EQ(std::vector<int32_t>(out.main, out.main + 4096), expected);
    for (int32_t v : expected) {
        EXPECT_EQ(v % 65536, 0);
        EXPECT_GE(v, -1073741824);
        EXPECT_LE(v, 1073741824 - 65536);
    }
    ZK_cmd("%o -delete", g);
}

}  // namespace
