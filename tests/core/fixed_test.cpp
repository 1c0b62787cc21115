// The float-to-int rule in its two forms: every value of a table of edges, and a sweep of single-
// precision values across the whole range, give the same integer through either.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "ZK/core/fixed.h"

namespace {

TEST(FixedTruncation, SinglePrecisionFormFollowsTheRule) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float x; int32_t want; };
    const Case cases[] = {
        {0.0f, 0}, {-0.0f, 0}, {0.75f, 0}, {-0.75f, 0}, {1.5f, 1}, {-1.5f, -1},
        {1073741824.0f, 1073741824}, {-1073741824.0f, -1073741824},
        {2147483520.0f, 2147483520},               // the largest float below 2^31
        {2147483648.0f, INT32_MIN},                // 2^31 is out of range
        {-2147483648.0f, INT32_MIN},               // -2^31 is in range and is INT32_MIN itself
        {-2147483904.0f, INT32_MIN},               // the next float below -2^31
        {inf, INT32_MIN}, {-inf, INT32_MIN}, {nan, INT32_MIN}, {-nan, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zk_trunc_i32_float(c.x), c.want) << c.x;
        EXPECT_EQ(zk_trunc_i32_float(c.x), zk_trunc_i32(c.x)) << c.x;
    }
    // Every 4093rd bit pattern: all exponents, both signs, NaNs among them.
    for (uint64_t bits = 0; bits <= UINT32_MAX; bits += 4093) {
        const uint32_t b = static_cast<uint32_t>(bits);
        float x;
        std::memcpy(&x, &b, sizeof x);
        ASSERT_EQ(zk_trunc_i32_float(x), zk_trunc_i32(x)) << std::hexfloat << x;
    }
}

}  // namespace
