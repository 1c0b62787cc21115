// Block processing over a small pipe: one effect copies the input to both outputs and records what
// each pass saw, so sub-blocks, clipping, scaling and the fade show without the amplifier.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"
#include "plugin/process_block.h"

namespace {

// Stands in for the whole amplifier. It takes its pipe from the one current at construction and
// notes the block length and oversampled length before copying, which shows that processBlock had
// set both by the time the pass ran. With fixed set, the output depends on the fade gain alone.
struct copy_effect : ZK_Effect {
    ZK_Buffer *in = nullptr, *left = nullptr, *right = nullptr, *over = nullptr;
    std::vector<int32_t> blocks, overLengths;
    int32_t engineValue = 0;
    bool fixed = false;  // write engineValue instead of the input
    void process() override {
        blocks.push_back(pipe->blockLength);
        overLengths.push_back(over->length);
        for (int32_t i = 0; i < in->samples(); ++i) left->main[i] = right->main[i] = fixed ? engineValue : in->main[i];
    }
};

// Owns a pipe, its buffers and one effect, and keeps the fade counter between runs, so successive
// calls to run behave like successive host blocks. The pipe is declared first and so destroyed
// last, after the objects attached to it.
struct small_chain {
    std::unique_ptr<ZK_Soundpipe> pipe = std::make_unique<ZK_Soundpipe>();
    std::unique_ptr<ZK_Buffer> in, left, right, over, over1;
    std::unique_ptr<copy_effect> fx;
    // 2 is the steady state with full gain, so tests that leave it alone see no fade.
    std::atomic<int32_t> fade{2};
    zk_block_io io;

    small_chain() {
        pipe->blockLength = 512;
        // Buffers and effect attach to the current pipe as they are built, so it must be set
        // before the first of them. It is cleared afterwards so that later objects do not join
        // this chain.
        ZK_Soundpipe::setCurrent(pipe.get());
        in = std::make_unique<ZK_Buffer>();
        left = std::make_unique<ZK_Buffer>();
        right = std::make_unique<ZK_Buffer>();
        over = std::make_unique<ZK_Buffer>();
        // Eight times the 512-frame block; a shorter pass shrinks it in proportion, 276 frames to
        // 2208.
        over->setLength(4096);
        over1 = std::make_unique<ZK_Buffer>();
        over1->setLength(4096);
        fx = std::make_unique<copy_effect>();
        ZK_Soundpipe::setCurrent(nullptr);
        fx->in = in.get();
        fx->left = left.get();
        fx->right = right.get();
        fx->over = over.get();
        // io only borrows: it holds plain pointers to what this struct owns and the address of
        // fade, so a value a test stores in fade is what the next processBlock reads.
        io = {pipe.get(), in.get(), left.get(), right.get(), {over.get(), over1.get()}, &fade, 512};
    }
    ~small_chain() {
        // The effect goes before the buffers because it holds plain pointers to them.
        fx.reset();
        in.reset(), left.reset(), right.reset(), over.reset(), over1.reset();
    }
    // Runs one host block; the output has guard samples after it.
    std::vector<float> run(const std::vector<float>& input, std::vector<float>* rightOut = nullptr) {
        const size_t n = input.size();
        // -99 lies outside what the output scaling can produce, -8 up to just under 8, so a guard
        // that still holds it was not written.
        std::vector<float> l(n + 4, -99.0f), r(n + 4, -99.0f);
        float* ins[] = {const_cast<float*>(input.data())};
        float* outs[] = {l.data(), r.data()};
        processBlock(io, ins, outs, static_cast<int32_t>(n));
        for (size_t i = n; i < n + 4; ++i) EXPECT_EQ(l[i], -99.0f);
        for (size_t i = n; i < n + 4; ++i) EXPECT_EQ(r[i], -99.0f);
        l.resize(n);
        r.resize(n);
        if (rightOut) *rightOut = r;
        return l;
    }
};

TEST(ProcessBlock, SubBlocksOfAtMost512) {
    small_chain c;
    c.run(std::vector<float>(1300, 0.0f));
    EXPECT_EQ(c.fx->blocks, (std::vector<int32_t>{512, 512, 276}));
    EXPECT_EQ(c.fx->overLengths, (std::vector<int32_t>{4096, 4096, 2208}));
    // The effect records only the first oversampled buffer, so the second is checked here, after
    // the last pass.
    EXPECT_EQ(c.over1->length, 2208);
    EXPECT_EQ(c.pipe->blockLength, 276);
}

TEST(ProcessBlock, ZeroFramesRunsNoPass) {
    small_chain c;
    std::vector<float> none;
    c.run(none);
    EXPECT_TRUE(c.fx->blocks.empty());
}

// Input scales 1.0 to 2^30 while output divides by 2^28, so a plain copy comes out four times
// louder: 0.25 becomes 2^28 and leaves as 1.0. Only the input is clipped. Fractions are cut off:
// 1e-9 * 2^30 is about 1.07 and gives 1.
TEST(ProcessBlock, ClippingAndScaling) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct { float x; int32_t engine; } cases[] = {
        {1.5f, 1073741824}, {-3.0f, -1073741824}, {nan, -1073741824}, {1.0f, 1073741824},
        {-1.0f, -1073741824}, {0.5f, 536870912}, {-0.25f, -268435456}, {1e-9f, 1},
        {-std::numeric_limits<float>::infinity(), -1073741824}, {std::numeric_limits<float>::infinity(), 1073741824},
    };
    for (auto& k : cases) EXPECT_EQ(zk_sample_in(k.x), k.engine) << k.x;
    EXPECT_EQ(zk_sample_out(268435456), 1.0f);
    EXPECT_EQ(zk_sample_out(1073741824), 4.0f);  // not clipped
    EXPECT_EQ(zk_sample_out(-2147483647 - 1), -8.0f);

    small_chain c;
    std::vector<float> r;
    std::vector<float> l = c.run({1.5f, -3.0f, nan, 0.25f}, &r);
    EXPECT_EQ(l, (std::vector<float>{4.0f, -4.0f, -4.0f, 1.0f}));
    EXPECT_EQ(r, l);
}

// The block conversion against the one-sample rule on every kind of float: quiet and signalling NaNs
// of both signs, infinities, signed zeros, subnormals, the clip edges and their neighbours, values
// past the int32 range, and a sweep over the bit patterns; offsets and lengths that leave tails.
TEST(ProcessBlock, BlockConversionMatchesTheSampleRule) {
    auto bits = [](uint32_t u) {
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    };
    constexpr int32_t full = 1073741824;
    // Expected values are written out, so this part does not lean on zk_sample_in. The float just
    // below 1 is 1 - 2^-24, hence full - 64. -2^-31 scales to -0.5 and is cut toward zero.
    const struct { float x; int32_t engine; } edges[] = {
        {bits(0x7FC00000), -full}, {bits(0xFFC00000), -full}, {bits(0x7F800001), -full}, {bits(0xFFBFFFFF), -full},
        {bits(0x7F800000), full}, {bits(0xFF800000), -full}, {0.0f, 0}, {-0.0f, 0}, {bits(1), 0}, {bits(0x80000001), 0},
        {bits(0x007FFFFF), 0}, {1.0f, full}, {-1.0f, -full}, {std::nextafter(1.0f, 2.0f), full},
        {std::nextafter(1.0f, 0.0f), full - 64}, {std::nextafter(-1.0f, -2.0f), -full}, {std::nextafter(-1.0f, 0.0f), 64 - full},
        {2147483648.0f, full}, {-2147483648.0f, -full}, {3e38f, full}, {-3e38f, -full}, {0x1p-30f, 1}, {-0x1p-31f, 0},
    };
    std::vector<float> xs;
    for (const auto& e : edges) xs.push_back(e.x);
    std::vector<int32_t> got(xs.size());
    zk_samples_in(got.data(), xs.data(), static_cast<int32_t>(xs.size()));
    for (size_t j = 0; j < xs.size(); ++j) EXPECT_EQ(got[j], edges[j].engine) << std::hex << "0x" << std::bit_cast<uint32_t>(xs[j]);
    // The counter is 64 bits wide because a 32-bit one would wrap before reaching 2^32 and never
    // end. The odd step varies the low bits too, over about 4.3 million patterns.
    for (uint64_t u = 0; u < (uint64_t{1} << 32); u += 997) xs.push_back(bits(static_cast<uint32_t>(u)));
    // Each offset shifts the start address and shortens the length by the same amount, so the read
    // stays inside xs while alignment and tail length change.
    for (int32_t offset : {0, 1, 3}) {
        const auto n = static_cast<int32_t>(xs.size()) - offset;
        got.assign(n, 0);
        zk_samples_in(got.data(), xs.data() + offset, n);
        for (int32_t j = 0; j < n; ++j)
            ASSERT_EQ(got[j], zk_sample_in(xs[offset + j])) << std::hex << "0x" << std::bit_cast<uint32_t>(xs[offset + j]);
    }
}

// Over n samples the fade-out gain is (n - 1 - i) / n and the fade-in gain i / n. With four
// samples the first ends on 0 and the second starts on 0, so the two halves meet in silence.
TEST(ProcessBlock, FadeOutThenIn) {
    small_chain c;
    c.fx->fixed = true;
    c.fx->engineValue = 268435456;  // 1.0 at the output
    c.fade = 0;
    const std::vector<float> four(4, 0.0f);
    std::vector<float> r;
    EXPECT_EQ(c.run(four, &r), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(r, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(c.fade.load(), 1);
    EXPECT_EQ(c.run(four), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(c.fade.load(), 2);
    EXPECT_EQ(c.run(four), (std::vector<float>(4, 1.0f)));
    EXPECT_EQ(c.fade.load(), 2);
}

TEST(ProcessBlock, MuteCountsUpToTheFade) {
    small_chain c;
    c.fx->fixed = true;
    c.fx->engineValue = 268435456;
    // Negative counts are muted sub-blocks, and each sub-block is one step whatever its length:
    // -2, -1, 0, then 1 after the fade-out. The 76 samples of that fade start at 75/76 and end at
    // 0.
    c.fade = -2;
    // 1100 frames: sub-blocks 512 (mute), 512 (mute), then 76 fading out.
    std::vector<float> out = c.run(std::vector<float>(1100, 0.0f));
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_EQ(out[1024], static_cast<float>(75.0L / 76));
    EXPECT_EQ(out[1099], 0.0f);
    EXPECT_EQ(c.fade.load(), 1);
}

TEST(ProcessBlock, FadeIsExtendedPrecision) {
    // An engine value with more significant bits than a float holds, over an odd sub-block: a float
    // evaluation of the gains rounds six of the seven samples of each half elsewhere.
    small_chain c;
    c.fx->fixed = true;
    // This is 32 * 30867327, an odd factor above 2^24, so it needs 25 significant bits where a
    // float has 24.
    c.fx->engineValue = 987754464;
    c.fade = 0;
    const std::vector<float> out = c.run(std::vector<float>(7, 0.0f));
    // Must follow the run above: that one moved the counter from 0 to 1, which makes this the
    // fade-in.
    const std::vector<float> in = c.run(std::vector<float>(7, 0.0f));
    int separated = 0;
    for (int i = 0; i < 7; ++i) {
        for (int half = 0; half < 2; ++half) {
            const long double k = half == 0 ? 6 - i : i;
            const float want = static_cast<float>(987754464 * (1.0L / 268435456.0L) * k / 7);
            EXPECT_EQ((half == 0 ? out : in)[i], want) << (half == 0 ? "out " : "in ") << i;
            const float single = 987754464.0f * (1.0f / 268435456.0f) * static_cast<float>(k) / 7.0f;
            separated += want != single;
        }
    }
    // The sample with k = 0 is zero either way, so 12 of the 14 is the most that can differ.
    EXPECT_EQ(separated, 12) << "the inputs must tell extended precision from single";
}

}  // namespace
