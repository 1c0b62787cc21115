// The quotient loops of Oper and Koef at each vector level: out[j] := combine(out[j], zk_oper_div(a[j],
// b[j])) for Oper and combine(out[j], zk_koef_div(in[j], k)) for Koef. Plain code below AVX2, by hand
// on 256-bit registers from AVX2 up (the inputs may be the output itself). Every level gives the
// same bits.
#pragma once
#include <cstdint>

#include "ZK/engine/simd.h"

struct zk_quotient_loops {
    using pairs = void (*)(int32_t* out, const int32_t* a, const int32_t* b, int32_t n);
    using by_factor = void (*)(int32_t* out, const int32_t* in, int32_t n, int32_t k);
    pairs oper[6];      // by combination mode
    by_factor koef[6];  // by combination mode
};

const zk_quotient_loops& zk_quotient_loops_at(zk_simd level);
