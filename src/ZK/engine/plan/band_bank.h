// The band bank: N band-pass filters reading one buffer, each followed by a gain that combines its
// band into one sum, as pairs
//     ZK_Effect_Bapass -i IN -o BAND          (mode "set")
//     ZK_Effect_Koef -i BAND -o SUM -oper mul (mode "set" or "add" for the first pair, "add" after)
// The filters are independent, so the kernel runs their recursions side by side in vector lanes and
// adds the gains' products across the lanes: the sum's samples and BAND's (the last band, as the
// plain pass leaves it) come out exactly as the pairs one after the other give them.
#pragma once
#include <cstdint>

#include "ZK/engine/plan/plan.h"

extern const zk_plan_pattern zk_band_bank_pattern;

// What the vector kernels work on: per lane (one lane per band, unused lanes zero) the filter's
// coefficients, its gain and its state, each value in the low half of a 64-bit word.
struct zk_bank_lanes {
    static constexpr int32_t kMaxBands = 32;
    alignas(64) int64_t k0[kMaxBands];
    alignas(64) int64_t k1[kMaxBands];
    alignas(64) int64_t k2[kMaxBands];
    alignas(64) int64_t gain[kMaxBands];
    // x - x2 of the first two samples (zk_bandpass_difference), where the filters' own input history
    // meets them.
    alignas(64) int64_t d[2][kMaxBands];
    alignas(64) int64_t y1[kMaxBands];
    alignas(64) int64_t y2[kMaxBands];
};

struct zk_bank_io {
    const int32_t* in;
    int32_t* band;  // receives the last band's output
    int32_t* sum;
    int32_t n;
    int32_t bands;
    bool add;  // the first gain adds into the sum instead of setting it
};

// The kernel at each vector width; y1 and y2 of the lanes are left as after the pass. SSE2 has no
// signed 32x32->64 product, and its lanes with the corrections (or the filters interleaved in scalar
// code) measured no faster than the plain pass: the bank runs plain there.
void zk_bank_run_avx2(zk_bank_lanes& lanes, const zk_bank_io& io);
void zk_bank_run_avx512(zk_bank_lanes& lanes, const zk_bank_io& io);
void zk_bank_run_avx512_wide(zk_bank_lanes& lanes, const zk_bank_io& io);
