// Koef's gain loops at each vector level: out[j] := combine(out[j], floor(in[j] * k / 2^24)), the
// product saturated into int32, or, for a gain narrow enough never to saturate, not; and Oper's
// saturated products of two buffers. Plain loops for SSE2's vectoriser, by hand on 256-bit registers
// from AVX2 up (the inputs may be the output itself). Every level gives the same bits.
#pragma once
#include <cstdint>

#include "ZK/engine/simd.h"

struct zk_gain_loops {
    using loop = void (*)(int32_t* out, const int32_t* in, int32_t n, int32_t k);
    using pairs = void (*)(int32_t* out, const int32_t* a, const int32_t* b, int32_t n);
    loop saturating[6];  // by combination mode
    loop narrow[6];      // |k| < 2^24 only
    pairs products[6];   // Oper's: out[j] := combine(out[j], zk_fixed_mul(a[j], b[j]))
};

const zk_gain_loops& zk_gain_loops_at(zk_simd level);
