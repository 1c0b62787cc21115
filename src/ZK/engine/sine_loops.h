// Many sines at once: out[i] := zk_sin(x[i]), bit for bit, several arguments a turn in the lanes of
// the widest vectors the level has. Each lane takes the steps of zk_sin's quick evaluation; a lane
// that evaluation cannot decide (about one argument in several hundred), or one outside its range,
// is answered by zk_sin itself. Any thread; no allocation.
#pragma once
#include <cstdint>

#include "ZK/engine/simd.h"

using zk_sine_loop = void (*)(const double* x, double* out, int32_t n);

// PLAIN calls zk_sin once an argument.
zk_sine_loop zk_sine_loop_at(zk_simd level);
