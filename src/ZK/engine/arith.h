// Arithmetic effects: clear, copy (with strides), combine two buffers, combine with a constant, and
// clamp from below or above. They keep no running state; everything they do happens in one pass.
#pragma once
#include <cstdint>

#include "ZK/engine/effect.h"

// Fixed-point product with 24 fractional bits: floor(x*y / 2^24), saturated into int32.
inline int32_t zk_fixed_mul(int32_t x, int32_t y) {
    return zk_saturate((static_cast<int64_t>(x) * y) >> 24);
}

// Fixed-point quotient with 24 fractional bits on magnitudes kept one above the operands, so that
// the divisor is never zero. Magnitudes are unsigned: |-2^31| = 2^31 has no int32 form.
inline int32_t zk_fixed_div(int32_t x, int32_t y, bool positive) {
    const uint64_t ax = (x < 0 ? 0u - static_cast<uint64_t>(x) : static_cast<uint64_t>(x)) + 1;
    const uint64_t ay = (y < 0 ? 0u - static_cast<uint64_t>(y) : static_cast<uint64_t>(y)) + 1;
    if (ax / 128 >= ay) return positive ? INT32_MAX : INT32_MIN;
    const int32_t m = static_cast<int32_t>((ax << 24) / ay);  // below 2^31 once the test above failed
    return positive ? m : -m;
}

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
