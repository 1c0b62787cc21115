// copyBuffer, bit for bit: one table of conversions, then the sticky failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ZK/rts/rts.h"

namespace {
// Feeds single samples and short runs through ZK_Rts::copyBuffer, destination first and source
// second, and compares the resulting bytes with values worked out by hand. A format word describes
// each side, so one call converts sample type and step together. Side supplies a channel with
// guard bytes behind its samples, while le, f32 and f64 spell out the expected bytes. The failure
// flag is static and outlives a call, so the fixture clears it around each test.
constexpr uint32_t int16_stereo = 0x1004;     // 16 bits, stride 4 (interleaved stereo)
constexpr uint32_t int16 = 0x1002;
constexpr uint32_t int24_packed = 0x1803;
constexpr uint32_t int32 = 0x2004;
// The third byte equals the spare bits of the 32-bit container, 8 here and 16 in the next format.
// The sample sits at the low end: a 16-bit 1 becomes 256 in this format, not 65536.
constexpr uint32_t int24_in_32 = 0x081804;
constexpr uint32_t int16_in_32 = 0x101004;
constexpr uint32_t int8 = 0x0801;

// A channel over bytes of its own, with one guard byte pattern after the samples.
struct Side {
    std::vector<unsigned char> bytes;
    ZK_Rts::Chan chan;
    Side(uint32_t format, const std::vector<unsigned char>& samples, int32_t length)
        : bytes(samples), chan("side", format, length) {
        bytes.resize(samples.size() + 16, 0xA5);
        // The pointer is taken after the resize, which may move the bytes. For the same reason the
        // vector must not grow later.
        chan.buffer = bytes.data();
    }
};

std::vector<unsigned char> le(int64_t v, int bytes) {
    std::vector<unsigned char> out;
    // The cast to unsigned comes before the shift, so negative values give their two's-complement
    // bytes, lowest first: le(-128, 2) is 80 FF.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i)));
    return out;
}
std::vector<unsigned char> f32(float f) {
    std::vector<unsigned char> out(4);
    std::memcpy(out.data(), &f, 4);
    return out;
}
std::vector<unsigned char> f64(double f) {
    std::vector<unsigned char> out(8);
    std::memcpy(out.data(), &f, 8);
    return out;
}

struct Case {
    const char* what;
    uint32_t from;
    std::vector<unsigned char> source;
    uint32_t to;
    std::vector<unsigned char> expected;
};

// A flag left set by one test would make later copies return null, whatever their channels are.
class CopyBuffer : public ::testing::Test {
protected:
    void SetUp() override { ZK_Rts::copyFailed = false; }
    void TearDown() override { ZK_Rts::copyFailed = false; }
};
}  // namespace

TEST_F(CopyBuffer, ConvertsEverySampleFormat) {
    // A 16-bit sample is widened to 32 bits and divided by 2147483647, not by 2147483648. So 32767
    // gives 2147418112 / 2147483647, just below 1, and -32768 falls slightly past -1 and is
    // limited.
    const float near_one = static_cast<float>(32767.0L * 65536.0L / 2147483647.0L);
    // The expected values follow from a 32-bit full scale in between. Float 0.5 gives
    // 1073741823.5, stored as 1073741823. Float -1.0 gives -2147483647, whose upper 16 bits are
    // -32768 because dropping the lower ones rounds down. The packed bytes 00 80 FF are -32768 in
    // 24 bits, or -128 in 16.
    const std::vector<Case> cases = {
        {"16-bit 32767 to float", int16, le(32767, 2), zk_rts_format_float32, f32(near_one)},
        {"16-bit -32768 to float, limited", int16, le(-32768, 2), zk_rts_format_float32, f32(-1.0f)},
        {"float 1.5 to 16-bit", zk_rts_format_float32, f32(1.5f), int16, le(32767, 2)},
        {"float -1.0 to 16-bit rounds down", zk_rts_format_float32, f32(-1.0f), int16, le(-32768, 2)},
        {"float 0.5 to 32-bit", zk_rts_format_float32, f32(0.5f), int32, le(1073741823, 4)},
        {"24-bit 128 to 32-bit", int24_packed, {0x80, 0x00, 0x00}, int32, le(32768, 4)},
        {"16-bit 1 to 24 bits in 32", int16, le(1, 2), int24_in_32, le(256, 4)},
        {"16-bit -32768 to packed 24-bit, exact", int16, le(-32768, 2), int24_packed, le(-8388608, 3)},
        {"packed 24-bit negative to 16-bit", int24_packed, {0x00, 0x80, 0xFF}, int16, le(-128, 2)},
        {"32-bit to 8-bit keeps the top byte", int32, le(-1, 4), int8, le(-1, 1)},
        {"16 bits in 32 to 16-bit", int16_in_32, le(-2, 4), int16, le(-2, 2)},
        {"float to float is limited", zk_rts_format_float32, f32(-3.0f), zk_rts_format_float32, f32(-1.0f)},
        {"float 0.25 to float unchanged", zk_rts_format_float32, f32(0.25f), zk_rts_format_float32, f32(0.25f)},
        {"64-bit float 2.0 to 16-bit, limited", zk_rts_format_float64, f64(2.0), int16, le(32767, 2)},
        {"64-bit float 0.5 to 32-bit", zk_rts_format_float64, f64(0.5), int32, le(1073741823, 4)},
        {"16-bit 32767 to 64-bit float", int16, le(32767, 2), zk_rts_format_float64,
         f64(static_cast<double>(32767.0L * 65536.0L / 2147483647.0L))},
        {"float NaN to 16-bit: the truncating conversion's value", zk_rts_format_float32,
         f32(std::numeric_limits<float>::quiet_NaN()), int16, le(-32768, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Side src(c.from, c.source, 1);
        // The destination starts as zeros, and no expected result is all zeros, so a copy that
        // writes nothing cannot pass.
        Side dst(c.to, std::vector<unsigned char>(c.expected.size(), 0), 1);
        ASSERT_EQ(ZK_Rts::copyBuffer(&dst.chan, &src.chan), ZK_OK);
        EXPECT_EQ(std::vector<unsigned char>(dst.bytes.begin(), dst.bytes.begin() + c.expected.size()), c.expected);
        // The guard begins right behind the sample, so a packed 24-bit sample stored as four bytes
        // would be caught at byte 3.
        for (size_t i = c.expected.size(); i < dst.bytes.size(); ++i) ASSERT_EQ(dst.bytes[i], 0xA5) << "guard " << i;
    }
}

TEST_F(CopyBuffer, EachSideStepsByItsOwnStride) {
    // Left and right of interleaved 16-bit stereo into two float channels, and back into a 4-channel frame.
    const std::vector<int16_t> frames = {100, -100, 200, -200, 32767, -32768};
    std::vector<unsigned char> bytes(frames.size() * 2);
    std::memcpy(bytes.data(), frames.data(), bytes.size());
    Side left(int16_stereo, bytes, 3);
    // Starts one 16-bit sample later, so the same stride of 4 picks the right channel. The last
    // sample read ends exactly at the end of the ten bytes.
    Side right(int16_stereo, std::vector<unsigned char>(bytes.begin() + 2, bytes.end()), 3);
    std::vector<float> l(3), r(3);
    ZK_Rts::Chan lc("l", zk_rts_format_float32, 3), rc("r", zk_rts_format_float32, 3);
    lc.buffer = l.data();
    rc.buffer = r.data();
    ASSERT_EQ(ZK_Rts::copyBuffer(&lc, &left.chan), ZK_OK);
    ASSERT_EQ(ZK_Rts::copyBuffer(&rc, &right.chan), ZK_OK);
    EXPECT_EQ(l[1], static_cast<float>(200.0L * 65536 / 2147483647.0L));
    EXPECT_EQ(r[2], -1.0f);

    std::vector<int16_t> quad(12, 7);
    ZK_Rts::Chan back("back", 0x1008, 3);  // 16 bits, 4 channels per frame
    // Starting at the second channel with a stride of 8 bytes, the copy may touch only elements 1,
    // 5 and 9; the sevens around them show that the other channels stay as they were.
    back.buffer = quad.data() + 1;
    ASSERT_EQ(ZK_Rts::copyBuffer(&back, &left.chan), ZK_OK);
    EXPECT_EQ(quad, (std::vector<int16_t>{7, 100, 7, 7, 7, 200, 7, 7, 7, 32767, 7, 7}));
}

TEST_F(CopyBuffer, DifferentLengthsFailForGood) {
    std::vector<float> a(4), b(4), c(3);
    ZK_Rts::Chan four("a", zk_rts_format_float32, 4), alsoFour("b", zk_rts_format_float32, 4),
        three("c", zk_rts_format_float32, 3);
    four.buffer = a.data();
    alsoFour.buffer = b.data();
    three.buffer = c.data();
    // Succeeds first, so the null from the same pair further down can only come from the earlier
    // failure.
    EXPECT_EQ(ZK_Rts::copyBuffer(&four, &alsoFour), ZK_OK);
    EXPECT_EQ(ZK_Rts::copyBuffer(&four, &three), nullptr);
    EXPECT_EQ(ZK_Rts::copyBuffer(&four, &alsoFour), nullptr);  // matching lengths: still failing
    EXPECT_TRUE(ZK_Rts::copyFailed);
}

TEST_F(CopyBuffer, AChannelWithoutBufferCopiesNothingAndDoesNotStick) {
    std::vector<float> a(2, 0.5f);
    ZK_Rts::Chan with("a", zk_rts_format_float32, 2), without("b", zk_rts_format_float32, 2);
    with.buffer = a.data();
    // Null is returned whichever side lacks the buffer, but unlike a length mismatch this leaves
    // copyFailed unset, so later copies can still work.
    EXPECT_EQ(ZK_Rts::copyBuffer(&without, &with), nullptr);
    EXPECT_EQ(ZK_Rts::copyBuffer(&with, &without), nullptr);
    EXPECT_FALSE(ZK_Rts::copyFailed);
    EXPECT_EQ(a[0], 0.5f);
}
