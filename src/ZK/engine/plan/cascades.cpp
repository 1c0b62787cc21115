#include "ZK/engine/plan/cascades.h"

#include "ZK/engine/plan/cascade.h"

namespace {

using input_split = zk_cascade<zk_high_stage, zk_band_stage<ZK_MODE_SUB>>;
using detector_and_band = zk_cascade<zk_envelope_stage, zk_band_stage<ZK_MODE_SET>>;
using split_and_high_pass = zk_cascade<zk_low_stage, zk_band_stage<ZK_MODE_SUB>, zk_high_stage>;
using detectors_and_band = zk_cascade<zk_envelope_stage, zk_copy_stage<ZK_MODE_SET>,
                                      zk_envelope_stage, zk_band_stage<ZK_MODE_SET>>;
using meter_pair = zk_cascade<zk_envelope_stage, zk_envelope_stage>;

// The limiter's first detector and band, its gain and clamp, and the low-pass of its split: the
// low-pass reads and writes no buffer of the gain and clamp, so it may run before them, in one
// cascade with the detector and band; the gain and clamp then run on their own vectors.
using split_detector = zk_cascade<zk_rectifier_stage, zk_band_stage<ZK_MODE_SET>, zk_low_stage>;
constexpr int32_t kLow = 4;

bool touches(const ZK_Effect_Clamp* c, const ZK_Buffer* b) { return c->input == b || c->output == b; }
bool touches(const ZK_Effect_Koef* g, const ZK_Buffer* b) { return g->input == b || g->output == b; }

int32_t split_detector_match(ZK_Effect* const* effects, int32_t available) {
    if (available < kLow + 1) return 0;
    const auto* gain = dynamic_cast<const ZK_Effect_Koef*>(effects[2]);
    const auto* clamp = dynamic_cast<const ZK_Effect_Gtzero*>(effects[3]);
    const auto* low = dynamic_cast<const ZK_Effect_Lopass*>(effects[kLow]);
    if (!gain || !clamp || !low) return 0;
    for (const ZK_Buffer* b : {low->input, low->output})
        if (touches(gain, b) || touches(clamp, b)) return 0;
    ZK_Effect* const picked[] = {effects[0], effects[1], effects[kLow]};
    return split_detector::match(picked, 3) ? kLow + 1 : 0;
}

bool split_detector_run(ZK_Effect* const* effects, int32_t count, zk_simd level) {
    if (!split_detector_match(effects, count)) return false;
    ZK_Effect* const picked[] = {effects[0], effects[1], effects[kLow]};
    if (!split_detector::run(picked, 3, level)) return false;
    zk_run_effect(effects[2]);
    zk_run_effect(effects[3]);
    return true;
}

}  // namespace

const zk_plan_pattern zk_input_split_pattern = {"input split", &input_split::match, &input_split::run};
const zk_plan_pattern zk_detector_and_band_pattern = {"detector and band", &detector_and_band::match,
                                                      &detector_and_band::run};
const zk_plan_pattern zk_split_and_high_pass_pattern = {"split and high-pass", &split_and_high_pass::match,
                                                        &split_and_high_pass::run};
const zk_plan_pattern zk_detectors_and_band_pattern = {"detectors and band", &detectors_and_band::match,
                                                       &detectors_and_band::run};
const zk_plan_pattern zk_split_detector_pattern = {"split detector", &split_detector_match, &split_detector_run};
const zk_plan_pattern zk_meter_pair_pattern = {"meter pair", &meter_pair::match, &meter_pair::run};
