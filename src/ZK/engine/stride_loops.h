// Copy's loop for a strided input into consecutive output samples at each vector level:
// out[j] := combine(out[j], in[j * stride]) over [0, n). Plain code below AVX2, AVX2's gather from
// AVX2 up. Every level gives the same bits.
#pragma once
#include <cstdint>

#include "ZK/engine/simd.h"

struct zk_stride_loops {
    // in[(n - 1) * stride] must be inside the input, whose length is an int32; stride >= 1.
    using loop = void (*)(int32_t* out, const int32_t* in, int32_t n, int32_t stride);
    loop gather[6];  // by combination mode
};

const zk_stride_loops& zk_stride_loops_at(zk_simd level);
