/*
 * Runs three filters and their three gains as a single per-sample loop in place of six passes over
 * the buffers. The match function tests the effect types and then the wiring, and answers how many
 * effects it takes, 6 or 0. The run function tests the wiring again, readies the effects, loads
 * their states into locals and stores them back after the last sample. Each refusal comes before
 * the first sample is written.
 */
#include "ZK/engine/plan/equalizer.h"

#include <algorithm>
#include <cstdint>

#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect_options.h"
#include "ZK/engine/filters.h"

namespace {

constexpr int32_t kEffects = 6;

struct Parts {
    ZK_Effect_Lopass* low;
    ZK_Effect_Bapass* band;
    ZK_Effect_Hipass* high;
    ZK_Effect_Koef* gain[3];
};

// The casts are unchecked, so the types must already have passed the dynamic_cast tests in match:
// filters at even positions, gains at odd ones.
Parts parts_of(ZK_Effect* const* e) {
    return {static_cast<ZK_Effect_Lopass*>(e[0]),
            static_cast<ZK_Effect_Bapass*>(e[2]),
            static_cast<ZK_Effect_Hipass*>(e[4]),
            {static_cast<ZK_Effect_Koef*>(e[1]), static_cast<ZK_Effect_Koef*>(e[3]), static_cast<ZK_Effect_Koef*>(e[5])}};
}

// The wiring above on two distinct buffers, the modes as above, every effect on and not switching.
bool parts_fit(const Parts& p) {
    ZK_Buffer* eq = p.low->input;
    ZK_Buffer* band = p.low->output;
    if (!eq || !band || eq == band || p.low->mode != ZK_MODE_SET || !zk_effect_steady(p.low)) return false;
    if (p.band->input != eq || p.band->output != band || p.band->mode != ZK_MODE_SET || !zk_effect_steady(p.band))
        return false;
    if (p.high->input != eq || p.high->output != band || !zk_effect_steady(p.high)) return false;
    for (const ZK_Effect_Koef* g : p.gain)
        if (g->input != band || g->output != eq || g->oper != ZK_OPER_MUL || g->mode != ZK_MODE_ADD || !zk_effect_steady(g))
            return false;
    return true;
}

int32_t match(ZK_Effect* const* effects, int32_t available) {
    if (available < kEffects) return 0;
    if (!dynamic_cast<ZK_Effect_Lopass*>(effects[0]) || !dynamic_cast<ZK_Effect_Bapass*>(effects[2]) ||
        !dynamic_cast<ZK_Effect_Hipass*>(effects[4]))
        return 0;
    for (int32_t i : {1, 3, 5})
        if (!dynamic_cast<ZK_Effect_Koef*>(effects[i])) return 0;
    return parts_fit(parts_of(effects)) ? kEffects : 0;
}


bool run(ZK_Effect* const* effects, int32_t, zk_simd) {
    const Parts p = parts_of(effects);
    // Types stay as matched, but buffers, modes and switches are mutable fields, so they are
    // tested on each pass.
    if (!parts_fit(p)) return false;
    // Every effect's pass covers the same samples: the filters' inputs and the gains' are the two
    // buffers, and so are their outputs.
    ZK_Buffer* eqb = p.low->input;
    ZK_Buffer* bandb = p.low->output;
    const int32_t n = std::min(eqb->samples(), zk_room(bandb));
    // With 64 samples in one buffer, 32 in the other and room for 64 in both, the counts are 64
    // and 32, and the pass is refused.
    if (n != std::min(bandb->samples(), zk_room(eqb)) || n > ZK_Effect_Bapass::kMaxPass) return false;
    for (int32_t i = 0; i < kEffects; ++i) {
        if (!effects[i]->ready) effects[i]->prepare();
        if (!effects[i]->ready) return false;
    }
    // Steady effects take the main arrays; the first access blends a crossfade left pending.
    int32_t* eq = p.low->accessBuffer(eqb);
    int32_t* out = p.low->accessBuffer(bandb);

    const uint32_t kl = p.low->k, kh = p.high->k;
    int32_t sl = p.low->s, sh = p.high->s;
    const zk_bandpass_recursion c = zk_bandpass_prepared(p.band->k0, p.band->k1, p.band->k2);
    zk_bandpass_history h = p.band->history();
    // Each factor read once, as each Koef's own pass reads it.
    const int32_t g0 = p.gain[0]->factor, g1 = p.gain[1]->factor, g2 = p.gain[2]->factor;
    for (int32_t j = 0; j < n; ++j) {
        // Each band reads x with the earlier gains already added. With x = 3000, sl = 1000 and g0
        // = 2^23 (one half), x becomes 3500.
        int32_t x = eq[j];
        sl = zk_onepole_step(sl, x, kl);
        x = zk_add(x, zk_fixed_mul_scalar(sl, g0));
        const int32_t y = h.step(c, x);
        x = zk_add(x, zk_fixed_mul_scalar(y, g1));
        sh = zk_onepole_step(sh, x, kh);
        const int32_t high = zk_sub(x, sh);
        eq[j] = zk_add(x, zk_fixed_mul_scalar(high, g2));
        // Only the last filter's output is stored, because in separate passes it would overwrite
        // the other two.
        out[j] = high;
    }
    // The next pass resumes the recursions from these states.
    p.low->s = sl;
    p.high->s = sh;
    p.band->keep(h);
    return true;
}

}  // namespace

const zk_plan_pattern zk_equalizer_pattern = {"equalizer", &match, &run};
