#include "ZK/engine/plan/crossover.h"

#include <algorithm>
#include <cstdint>

#include "ZK/engine/buffer.h"
#include "ZK/engine/effect_options.h"
#include "ZK/engine/filters.h"

namespace {

// The pair as the kernel needs it: wired to two distinct buffers (in place, the band-pass would read
// what the low-pass wrote), modes as above, both on and not switching.
bool pair_fits(const ZK_Effect_Lopass* low, const ZK_Effect_Bapass* band) {
    return low->input && low->output && low->input != low->output && low->mode == ZK_MODE_SET &&
           band->input == low->input && band->output == low->output && band->mode == ZK_MODE_SUB &&
           zk_effect_steady(low) && zk_effect_steady(band);
}

int32_t match(ZK_Effect* const* effects, int32_t available) {
    if (available < 2) return 0;
    const auto* low = dynamic_cast<const ZK_Effect_Lopass*>(effects[0]);
    const auto* band = dynamic_cast<const ZK_Effect_Bapass*>(effects[1]);
    return low && band && pair_fits(low, band) ? 2 : 0;
}

bool run(ZK_Effect* const* effects, int32_t, zk_simd) {
    auto* low = static_cast<ZK_Effect_Lopass*>(effects[0]);
    auto* band = static_cast<ZK_Effect_Bapass*>(effects[1]);
    if (!pair_fits(low, band)) return false;
    // The count both passes process; the band-pass stops at its longest pass.
    const int32_t n = std::min(low->input->samples(), zk_room(low->output));
    if (n > ZK_Effect_Bapass::kMaxPass) return false;
    // Their own preparation marks them ready; nothing else in them depends on it.
    if (!low->ready) low->prepare();
    if (!band->ready) band->prepare();
    if (!low->ready || !band->ready) return false;
    // Steady effects take the main arrays; the first access blends a crossfade left pending.
    const int32_t* in = low->accessBuffer(low->input);
    int32_t* out = low->accessBuffer(low->output);

    const uint32_t k = low->k;
    int32_t s = low->s;
    const zk_bandpass_recursion c = zk_bandpass_prepared(band->k0, band->k1, band->k2);
    zk_bandpass_history h{band->x1, band->x2, band->y1, band->y2};
    int32_t j = 0;
    // Two samples a turn, as the band-pass's own loop runs.
    for (; j + 2 <= n; j += 2) {
        const int32_t xa = in[j], xb = in[j + 1];
        const int32_t ya = h.step(c, xa);
        const int32_t yb = h.step(c, xb);
        const int32_t sa = zk_onepole_step(s, xa, k);
        s = zk_onepole_step(sa, xb, k);
        out[j] = zk_sub(sa, ya);
        out[j + 1] = zk_sub(s, yb);
    }
    if (j < n) {
        const int32_t x = in[j];
        s = zk_onepole_step(s, x, k);
        out[j] = zk_sub(s, h.step(c, x));
    }
    low->s = s;
    band->x1 = h.x1;
    band->x2 = h.x2;
    band->y1 = h.y1;
    band->y2 = h.y2;
    return true;
}

}  // namespace

const zk_plan_pattern zk_crossover_pattern = {"crossover", &match, &run};
