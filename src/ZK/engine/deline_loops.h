// The delay line block path's inner loops at each vector level: the taps' products summed, the
// feedback, the memory writes and the group outputs in each combination mode. The block path picks
// one set per pass; every set gives the same bits.
#pragma once
#include <cstdint>

#include "ZK/engine/simd.h"

struct zk_deline_loops {
    // The taps' products, kMaxTaps at most: sum[i] := (first ? 0 : sum[i]) + floor(m[k][-i] * a[k] / 2^31)
    // for each k < count and i in [0, n) (a tap reads the memory downward as the position moves).
    static constexpr int32_t kMaxTaps = 4;
    void (*taps)(int32_t* sum, const int32_t* const* m, const int32_t* a, int32_t count, int32_t n, bool first);
    // fed[i] := (first ? 0 : fed[i]) + floor(s[i] * gain / 2^23)
    void (*feed)(int32_t* fed, const int32_t* s, int32_t n, int32_t gain, bool first);
    // w[-i] := in[i] + fed[i] (fed null: in[i] alone)
    void (*write)(int32_t* w, const int32_t* in, const int32_t* fed, int32_t n);
    // out[i] := combine(out[i], floor(s[i] * gain / 2^23)), one per combination mode
    void (*out[6])(int32_t* out, const int32_t* s, int32_t n, int32_t gain);
};

const zk_deline_loops& zk_deline_loops_at(zk_simd level);
