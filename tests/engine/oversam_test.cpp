// The eight-times interpolator: the worked constant sequence, state across blocks and its bounds.
#include <cstdint>
#include <vector>

#include "ZK/engine/dist.h"
#include "pipe_harness.h"

namespace {

class Oversam : public PipeHarness {
protected:
    void build(int32_t inCapacity, int32_t outCapacity, int32_t outLength) {
        open(inCapacity);
        in = buffer(inCapacity);
        out = buffer(outCapacity, outLength);
        ASSERT_EQ(ZK_cmd("ZK_Effect_Oversam -i %o -o %o -k 8", &over, in, out), ZK_OK);
        keep(over);
    }
    ZK_Buffer *in = nullptr, *out = nullptr;
    ZK_Effect_Oversam* over = nullptr;
};

const std::vector<int32_t> kConstant8000 = {
    0, -434, -744, -930, -992, -930, -744, -434,
    0, 1000, 2000, 3000, 4000, 5000, 6000, 7000,
    8000, 8434, 8744, 8930, 8992, 8930, 8744, 8434,
    8000, 8000, 8000, 8000, 8000, 8000, 8000, 8000,
};

TEST_F(Oversam, ConstantInputFromReset) {
    build(4, 32, 32);
    fill(in, 8000);
    pipe->process();
    EXPECT_EQ(read(out), kConstant8000);
    pipe->process();
    EXPECT_EQ(read(out), std::vector<int32_t>(32, 8000));
}

TEST_F(Oversam, HistoryCarriesAcrossBlocks) {
    build(2, 16, 16);
    std::vector<int32_t> got;
    for (int pass = 0; pass < 2; ++pass) {
        fill(in, 8000);
        pipe->process();
        auto part = read(out);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, kConstant8000);
    ZK_cmd("ZK_Effect %o -on 0", over);
    pipe->process();
    pipe->process();  // switched off: reset once, then skipped
    EXPECT_EQ(over->p0 | over->p1 | over->p2 | over->m0 | over->m1, 0);
}

// Full-scale inputs, where every product of the interpolation wraps: each output sample is the
// interpolation written out, (8 - a)(a*s0 + q0) + a(q1 - (8 - a)s1) modulo 2^32, from the state the
// last inputs left, over whole groups and a partial one.
TEST_F(Oversam, WrapsAsTheInterpolationWrittenOut) {
    build(64, 8 * 64, 8 * 64 - 5);
    uint32_t seed = 99;
    uint32_t p0 = 0, p1 = 0, p2 = 0, m0 = 0, m1 = 0;
    std::vector<int32_t> want;
    for (int pass = 0; pass < 3; ++pass) {
        want.clear();
        for (int32_t j = 0; j < 64; ++j) {
            seed = seed * 1664525u + 1013904223u;
            in->main[j] = static_cast<int32_t>(seed);
            m0 = m1, p0 = p1, p1 = p2;
            p2 = static_cast<uint32_t>(in->main[j] / 8);
            m1 = static_cast<uint32_t>((zk_sub(static_cast<int32_t>(p2), static_cast<int32_t>(p0)) / 2) / 8);
            for (uint32_t a = 0; a < 8 && want.size() < 8 * 64 - 5; ++a)
                want.push_back(zk_wrap((8u - a) * (a * m0 + p0) + a * (p1 - (8u - a) * m1)));
        }
        pipe->process();
        ASSERT_EQ(read(out, 0, 8 * 64 - 5), want) << "pass " << pass;
    }
}

TEST_F(Oversam, ReadsOneEighthOfTheOutputLength) {
    std::vector<int32_t> outputs[2];
    for (int tail = 0; tail < 2; ++tail) {
        build(16, 64, 64);
        for (int32_t j = 0; j < 16; ++j) in->main[j] = j < 8 ? 8000 * j : (tail ? 2000000000 : 0);
        pipe->process();
        outputs[tail] = read(out);
        EXPECT_EQ(over->p2, 56000 / 8) << "the last sample read is input 7";
        restart();
    }
    EXPECT_EQ(outputs[0], outputs[1]) << "inputs 8 and later were never read";
}

TEST_F(Oversam, BoundedByBothArrays) {
    struct Case {
        int32_t inCapacity, outCapacity, outLength, written;
    } cases[] = {
        {4, 40, 32, 32},   // guard samples past the length field stay
        {4, 24, 32, 24},   // a length field beyond the storage stops at the storage
        {2, 40, 32, 16},   // an input holding fewer than length/8 samples stops at the input
        {4, 40, -1, 0},    // -1 processes nothing
        {4, 40, 13, 13},   // a partial group of eight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outLength);
        build(c.inCapacity, c.outCapacity, c.outLength);
        fill(in, 8000);
        fill(out, 12345);
        pipe->process();
        const auto got = read(out);
        for (int32_t i = 0; i < c.outCapacity; ++i)
            if (i < c.written)
                ASSERT_EQ(got[i], kConstant8000[i]) << i;
            else
                ASSERT_EQ(got[i], 12345) << i;
        restart();
    }
}

TEST_F(Oversam, ExtremeInputsWrapWithoutOverflow) {
    build(8, 64, 64);
    const std::vector<int32_t> x = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, 0, INT32_MAX, INT32_MAX, INT32_MIN};
    fill(in, x);
    pipe->process();  // UBSan reports any signed overflow here
    EXPECT_EQ(out->main[16], 8 * (INT32_MAX / 8));
}

}  // namespace
