// Koef's gain loops at each vector level: out[j] := combine(out[j], floor(in[j] * k / 2^24)), the
// product saturated into int32, or, for a gain narrow enough never to saturate, not: plain loops for
// SSE2's vectoriser, by hand on 256-bit registers from AVX2 up (the input may be the output itself).
// Every level gives the same bits.
#pragma once
#include <cstdint>

#include "ZK/engine/simd.h"

struct zk_gain_loops {
    using loop = void (*)(int32_t* out, const int32_t* in, int32_t n, int32_t k);
    loop saturating[6];  // by combination mode
    loop narrow[6];      // |k| < 2^24 only
};

const zk_gain_loops& zk_gain_loops_at(zk_simd level);
