// Integer helpers for the fixed-point engine: wrapping sums, saturation and the one float-to-int rule.
// Signed overflow is undefined in C++, so every sum that wraps goes through uint32_t here.
#pragma once
#include <cmath>
#include <cstdint>

inline int32_t zk_wrap(uint32_t v) { return static_cast<int32_t>(v); }
inline int32_t zk_add(int32_t a, int32_t b) { return zk_wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t zk_sub(int32_t a, int32_t b) { return zk_wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t zk_neg(int32_t a) { return zk_wrap(0u - static_cast<uint32_t>(a)); }
inline int32_t zk_mul32(int32_t a, int32_t b) { return zk_wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
// Low 32 bits of a 64-bit value, as the engine keeps them.
inline int32_t zk_low32(int64_t v) { return zk_wrap(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
// Shifts of a possibly negative value left (defined for every input through unsigned arithmetic).
inline int32_t zk_shl(int32_t a, int n) { return zk_wrap(static_cast<uint32_t>(a) << n); }

// Saturates a 64-bit value into the int32 range.
inline int32_t zk_saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Truncation toward zero. NaN and values outside the target range give what the x86 truncating
// conversion gives: the "integer indefinite" value with only the sign bit set.
inline int32_t zk_trunc_i32(long double x) {
    if (!(x > -2147483649.0L && x < 2147483648.0L)) return INT32_MIN;
    return static_cast<int32_t>(x);
}
// The same rule for a single-precision value, without the extended-precision round trip, so that
// loops of it vectorise (the truncating conversion's own result outside the range is the rule's).
inline int32_t zk_trunc_i32_float(float x) {
    if (!(x >= -2147483648.0f && x < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(x);
}
inline int64_t zk_trunc_i64(long double x) {
    if (!(x > -9223372036854775809.0L && x < 9223372036854775808.0L)) return INT64_MIN;
    return static_cast<int64_t>(x);
}
// "Kept as an unsigned 32-bit value": truncated in 64 bits, low 32 bits kept.
inline uint32_t zk_trunc_u32(long double x) { return static_cast<uint32_t>(static_cast<uint64_t>(zk_trunc_i64(x))); }
