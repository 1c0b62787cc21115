// Arithmetic effects: clear, copy (with strides), combine two buffers, combine with a constant, and
// clamp from below or above. They keep no running state; everything they do happens in one pass.
#pragma once
#include <algorithm>
#include <cstdint>

#include "ZK/engine/effect.h"

// Fixed-point product with 24 fractional bits: floor(x*y / 2^24), saturated into int32. Written on
// 32-bit words around one unsigned 32x32->64 product, without branches or 64-bit compares, so that
// loops of it vectorise on plain SSE2: the signed product's high word is the unsigned one's minus
// each operand where the other is negative, and the result fits exactly when the product's bits
// 55..63 all equal its sign.
inline int32_t zk_fixed_mul(int32_t x, int32_t y) {
    const uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    const uint64_t product = static_cast<uint64_t>(ux) * uy;
    const uint32_t hi = static_cast<uint32_t>(product >> 32) - (uy & (0u - (ux >> 31))) - (ux & (0u - (uy >> 31)));
    const uint32_t value = (static_cast<uint32_t>(product) >> 24) | (hi << 8);
    const int32_t top = static_cast<int32_t>(hi);
    const uint32_t bound = static_cast<uint32_t>(top >> 31) ^ 0x7FFFFFFFu;  // INT32_MAX, or INT32_MIN below zero
    return zk_wrap((top >> 23) == (top >> 31) ? value : bound);
}

// The low 32 bits of floor(x*y / 2^k), 0 < k < 32, on 32-bit words around one unsigned product
// (the signed high word is the unsigned one minus each operand where the other is negative), so
// that loops of it vectorise on plain SSE2, which has no signed 32x32->64 multiply.
inline int32_t zk_mul_shift(int32_t x, int32_t y, int k) {
    const uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    const uint64_t product = static_cast<uint64_t>(ux) * uy;
    const uint32_t hi = static_cast<uint32_t>(product >> 32) - (uy & (0u - (ux >> 31))) - (ux & (0u - (uy >> 31)));
    return zk_wrap((static_cast<uint32_t>(product) >> k) | (hi << (32 - k)));
}

// zk_fixed_mul for |y| < 2^24, where the product always fits int32 (|x*y| < 2^55): no saturation.
inline int32_t zk_fixed_mul_narrow(int32_t x, int32_t y) { return zk_mul_shift(x, y, 24); }
inline bool zk_fixed_mul_is_narrow(int32_t y) { return y > -16777216 && y < 16777216; }

// zk_fixed_mul on the 64-bit scalar product, for the plan's kernels, whose loops carry recursions and
// do not vectorise: the same bits in fewer instructions, the range tested once (p is in range exactly
// when p + 2^31 fits 32 bits unsigned).
inline int32_t zk_fixed_mul_scalar(int32_t x, int32_t y) {
    const int64_t p = (static_cast<int64_t>(x) * y) >> 24;
    if (__builtin_expect((static_cast<uint64_t>(p) + 0x80000000u) >> 32 == 0, 1)) return static_cast<int32_t>(p);
    return p < 0 ? INT32_MIN : INT32_MAX;
}

// a + b saturated into int32, without branches (so that loops of it vectorise): a sum overflows
// only when both operands share a sign that the wrapped sum lacks.
inline int32_t zk_saturating_add(int32_t a, int32_t b) {
    const uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b), sum = ua + ub;
    const uint32_t overflow = 0u - ((~(ua ^ ub) & (ua ^ sum)) >> 31);
    const uint32_t bound = (ua >> 31) + 0x7FFFFFFFu;  // INT32_MAX, or INT32_MIN for a negative a
    return zk_wrap((sum & ~overflow) | (bound & overflow));
}

// floor(n / d) for n < 2^63, 1 <= d < 2^53 and a quotient Q below 2^31, without the slow 64-bit
// divide. Why one step either way from the double quotient is enough: converting n rounds it by a
// factor (1 + e1) and dividing by the exact d by (1 + e2), |e1|, |e2| <= 2^-53, so the double
// quotient lies within (n/d)(2^-52 + 2^-106) < 2^31 * 2^-51.9 < 2^-20 of n/d, which is in [Q, Q + 1):
// truncated it is Q - 1, Q or Q + 1 (never below 0). The remainder r = n - q*d then says which:
// in [0, d) for Q; in [d, 2d) for Q - 1; in [-d, 0) for Q + 1, which as an unsigned word is at least
// 2^64 - 2^53 > d. One unsigned comparison r >= d finds both misses, and the sign of r tells them
// apart. q*d <= n + d stays below 2^64, so nothing wraps but r itself.
// floor(n / d) from the truncated double quotient q (the step shared by the forms below).
inline uint32_t zk_quotient_from(uint64_t n, uint64_t d, uint64_t q) {
    const uint64_t r = n - q * d;
    // Rarely taken: as a branch it leaves the quotient off a loop's critical path.
    if (__builtin_expect(r >= d, 0)) q = static_cast<int64_t>(r) < 0 ? q - 1 : q + 1;
    return static_cast<uint32_t>(q);
}

// A word below 2^63 as a double, rounded once, by 32-bit conversions: the halves convert exactly and
// only their sum rounds. 32-bit code converts a 64-bit word on the x87 unit, through memory.
inline double zk_double_by_halves(uint64_t n) {
    const double high = static_cast<double>(static_cast<int32_t>(n >> 32));
    const double low = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(n) ^ 0x80000000u)) + 2147483648.0;
    return high * 4294967296.0 + low;
}

// The same quotient by 32-bit steps, for 32-bit code: the double quotient held to 2^31 - 1 (which
// leaves it within one of Q) converts as an int32.
inline uint32_t zk_quotient_32(uint64_t n, uint64_t d) {
    const double ratio = std::min(zk_double_by_halves(n) / zk_double_by_halves(d), 2147483647.0);
    return zk_quotient_from(n, d, static_cast<uint32_t>(static_cast<int32_t>(ratio)));
}

inline uint32_t zk_quotient(uint64_t n, uint64_t d) {
    if constexpr (sizeof(void*) == 4) return zk_quotient_32(n, d);
    // Signed conversions (exact for these ranges) are single instructions; the unsigned ones branch.
    const double ratio = static_cast<double>(static_cast<int64_t>(n)) / static_cast<double>(static_cast<int64_t>(d));
    return zk_quotient_from(n, d, static_cast<uint64_t>(static_cast<int64_t>(ratio)));
}

// Fixed-point quotient with 24 fractional bits on magnitudes kept one above the operands, so that
// the divisor is never zero. Magnitudes are unsigned: |-2^31| = 2^31 has no int32 form.
inline int32_t zk_fixed_div(int32_t x, int32_t y, bool positive) {
    const uint64_t ax = (x < 0 ? 0u - static_cast<uint64_t>(x) : static_cast<uint64_t>(x)) + 1;
    const uint64_t ay = (y < 0 ? 0u - static_cast<uint64_t>(y) : static_cast<uint64_t>(y)) + 1;
    if (ax / 128 >= ay) return positive ? INT32_MAX : INT32_MIN;
    const int32_t m = static_cast<int32_t>(zk_quotient(ax << 24, ay));  // below 2^31 once the test above failed
    return positive ? m : -m;
}

// Oper's quotient of two samples, where zero counts as positive, and Koef's of a sample by its
// factor, where zero counts as negative.
inline int32_t zk_oper_div(int32_t a, int32_t b) { return zk_fixed_div(a, b, (a >= 0) == (b >= 0)); }
inline int32_t zk_koef_div(int32_t x, int32_t k) { return zk_fixed_div(x, k, (x > 0) == (k > 0)); }

// Operations of Oper and Koef, by index.
enum ZK_oper : int32_t { ZK_OPER_ADD, ZK_OPER_SUB, ZK_OPER_MUL, ZK_OPER_DIV };
// The index of an operation name, or -1 for any other text.
int32_t zk_oper_index(const char* name);
const char* zk_oper_name(int32_t oper);

class ZK_Effect_Zero : public ZK_Effect {
public:
    ZK_Buffer* output = nullptr;

    // Audio thread.
    void process() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, output); }

    static ZK_value m_o(ZK_Effect_Zero* e, ZK_value v);
    static const ZK_option options[];
};

class ZK_Effect_Copy : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t inputStride = 1;
    int32_t outputStride = 1;

    // Audio thread.
    void process() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    static ZK_value m_i(ZK_Effect_Copy* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Copy* e, ZK_value v);
    static ZK_value m_is(ZK_Effect_Copy* e, ZK_value v);
    static ZK_value m_os(ZK_Effect_Copy* e, ZK_value v);
    static const ZK_option options[];
};

class ZK_Effect_Oper : public ZK_Effect {
public:
    ZK_Buffer* input1 = nullptr;
    ZK_Buffer* input2 = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t oper = ZK_OPER_ADD;

    // Audio thread.
    void process() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, input1, input2, output); }

    static ZK_value m_i1(ZK_Effect_Oper* e, ZK_value v);
    static ZK_value m_i2(ZK_Effect_Oper* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Oper* e, ZK_value v);
    static ZK_value m_oper(ZK_Effect_Oper* e, ZK_value v);
    static const ZK_option options[];
};

class ZK_Effect_Koef : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t oper = ZK_OPER_ADD;
    int32_t factor = 0;  // k * 2^31 / 127

    // Audio thread.
    void process() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    static ZK_value m_i(ZK_Effect_Koef* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Koef* e, ZK_value v);
    static ZK_value m_oper(ZK_Effect_Koef* e, ZK_value v);
    static ZK_value m_k(ZK_Effect_Koef* e, ZK_value v);
    static const ZK_option options[];
};

// Gtzero and Ltzero differ only in the direction of the clamp; they share their options.
class ZK_Effect_Clamp : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t bound = 0;

    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    static ZK_value m_i(ZK_Effect_Clamp* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Clamp* e, ZK_value v);
    static ZK_value m_l(ZK_Effect_Clamp* e, ZK_value v);

protected:
    template <bool Below>
    void clamp();
};

// out := max(in, bound): with the default bound 0 it keeps the positive half.
class ZK_Effect_Gtzero : public ZK_Effect_Clamp {
public:
    // Audio thread.
    void process() override;
    static const ZK_option options[];
};

// out := min(in, bound).
class ZK_Effect_Ltzero : public ZK_Effect_Clamp {
public:
    // Audio thread.
    void process() override;
    static const ZK_option options[];
};
