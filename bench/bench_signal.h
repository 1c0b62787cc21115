// A guitar-like test signal for the benchmarks: two sines near full drive, at the engine's scale.
#pragma once
#include <cmath>
#include <cstdint>

#include "ZK/core/fixed.h"
#include "ZK/engine/buffer.h"

inline void bench_fill(ZK_Buffer& b, double amplitude = 6e8) {
    for (int32_t j = 0; j < b.capacity; ++j)
        b.main[j] = zk_trunc_i32(amplitude * std::sin(j * 0.031) + amplitude / 4 * std::sin(j * 0.47));
}
