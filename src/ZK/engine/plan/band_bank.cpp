#include "ZK/engine/plan/band_bank.h"

#include <algorithm>
#include <cstdint>

#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect_options.h"
#include "ZK/engine/filters.h"

namespace {

ZK_Effect_Bapass* filter_at(ZK_Effect* const* effects, int32_t k) { return static_cast<ZK_Effect_Bapass*>(effects[2 * k]); }
ZK_Effect_Koef* gain_at(ZK_Effect* const* effects, int32_t k) { return static_cast<ZK_Effect_Koef*>(effects[2 * k + 1]); }

// Pair k as the bank needs it: wired to the bank's buffers, its modes and operation as the plain
// pass would combine them, both effects on and not switching.
bool pair_fits(const ZK_Effect_Bapass* f, const ZK_Effect_Koef* g, int32_t k, const ZK_Buffer* in,
               const ZK_Buffer* band, const ZK_Buffer* sum) {
    return f->input == in && f->output == band && f->mode == ZK_MODE_SET && g->input == band && g->output == sum &&
           g->oper == ZK_OPER_MUL && (g->mode == ZK_MODE_ADD || (k == 0 && g->mode == ZK_MODE_SET)) &&
           zk_effect_steady(f) && zk_effect_steady(g);
}

// The buffers of the first pair, distinct and present.
bool bank_buffers(ZK_Effect* const* effects, ZK_Buffer*& in, ZK_Buffer*& band, ZK_Buffer*& sum) {
    in = filter_at(effects, 0)->input;
    band = filter_at(effects, 0)->output;
    sum = gain_at(effects, 0)->output;
    return in && band && sum && in != band && in != sum && band != sum;
}

int32_t match(ZK_Effect* const* effects, int32_t available) {
    ZK_Buffer *in, *band, *sum;
    const int32_t most = std::min(available / 2, zk_bank_lanes::kMaxBands);
    if (most < 2 || !dynamic_cast<ZK_Effect_Bapass*>(effects[0]) || !dynamic_cast<ZK_Effect_Koef*>(effects[1]) ||
        !bank_buffers(effects, in, band, sum))
        return 0;
    int32_t k = 0;
    while (k < most && dynamic_cast<ZK_Effect_Bapass*>(effects[2 * k]) && dynamic_cast<ZK_Effect_Koef*>(effects[2 * k + 1]) &&
           pair_fits(filter_at(effects, k), gain_at(effects, k), k, in, band, sum))
        ++k;
    return k >= 2 ? 2 * k : 0;
}

bool run(ZK_Effect* const* effects, int32_t count, zk_simd level) {
    if (level < ZK_SIMD_AVX2) return false;
    const int32_t bands = count / 2;
    ZK_Buffer *in, *band, *sum;
    if (!bank_buffers(effects, in, band, sum)) return false;
    for (int32_t k = 0; k < bands; ++k) {
        const ZK_Effect_Bapass* f = filter_at(effects, k);
        if (!pair_fits(f, gain_at(effects, k), k, in, band, sum)) return false;
        // The lanes' products are signed: K2 must stay below 2^31 (K0 and K1 enter as K - 2^31,
        // which always fits). Only a vanishing width ratio reaches 2^31.
        if (f->k2 > static_cast<uint32_t>(INT32_MAX)) return false;
    }
    // Every filter and every gain of the plain pass processes the same count; where commands made
    // the lengths disagree, the pairs run one by one.
    const int32_t n = std::min({in->samples(), zk_room(band), ZK_Effect_Bapass::kMaxPass});
    if (std::min(band->samples(), zk_room(sum)) != n) return false;

    for (int32_t k = 0; k < bands; ++k) {
        // Their own preparation marks them ready; nothing else in them depends on it.
        if (!filter_at(effects, k)->ready) filter_at(effects, k)->prepare();
        if (!gain_at(effects, k)->ready) gain_at(effects, k)->prepare();
    }
    // Steady effects take the main arrays; the first access blends a crossfade left pending.
    zk_bank_io io;
    io.in = filter_at(effects, 0)->accessBuffer(in);
    io.band = filter_at(effects, 0)->accessBuffer(band);
    io.sum = gain_at(effects, 0)->accessBuffer(sum);
    io.n = n;
    io.bands = bands;
    io.add = gain_at(effects, 0)->mode == ZK_MODE_ADD;

    zk_bank_lanes lanes{};
    for (int32_t k = 0; k < bands; ++k) {
        const ZK_Effect_Bapass* f = filter_at(effects, k);
        lanes.k0[k] = f->k0;
        lanes.k1[k] = f->k1;
        lanes.k2[k] = f->k2;
        if (n > 0) lanes.d[0][k] = zk_bandpass_difference(io.in[0], f->x2);
        if (n > 1) lanes.d[1][k] = zk_bandpass_difference(io.in[1], f->x1);
        lanes.y1[k] = f->y1;
        lanes.y2[k] = f->y2;
        lanes.gain[k] = gain_at(effects, k)->factor;
    }
    if (level == ZK_SIMD_AVX512_WIDE)
        zk_bank_run_avx512_wide(lanes, io);
    else if (level == ZK_SIMD_AVX512)
        zk_bank_run_avx512(lanes, io);
    else
        zk_bank_run_avx2(lanes, io);
    for (int32_t k = 0; k < bands; ++k) {
        ZK_Effect_Bapass* f = filter_at(effects, k);
        f->y1 = static_cast<int32_t>(lanes.y1[k]);
        f->y2 = static_cast<int32_t>(lanes.y2[k]);
        // Every filter saw the same input.
        if (n >= 2) {
            f->x1 = io.in[n - 1];
            f->x2 = io.in[n - 2];
        } else if (n == 1) {
            f->x2 = f->x1;
            f->x1 = io.in[0];
        }
    }
    return true;
}

}  // namespace

const zk_plan_pattern zk_band_bank_pattern = {"band bank", &match, &run};
