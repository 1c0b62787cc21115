/*
 * Instantiates the cascade template for five fixed effect sequences and publishes each as a plan
 * pattern, whose match answers the sequence's length or 0 and whose run answers false when its
 * effects must run one by one.
 */
#include "ZK/engine/plan/cascades.h"

#include "ZK/engine/plan/cascade.h"

namespace {

using input_split = zk_cascade<zk_high_stage, zk_band_stage<ZK_MODE_SUB>>;
using detector_and_band = zk_cascade<zk_envelope_stage, zk_band_stage<ZK_MODE_SET>>;
using split_and_high_pass = zk_cascade<zk_low_stage, zk_band_stage<ZK_MODE_SUB>, zk_high_stage>;
using detectors_and_band = zk_cascade<zk_envelope_stage, zk_copy_stage<ZK_MODE_SET>,
                                      zk_envelope_stage, zk_band_stage<ZK_MODE_SET>>;
using meter_pair = zk_cascade<zk_envelope_stage, zk_envelope_stage>;

}  // namespace

const zk_plan_pattern zk_input_split_pattern = {"input split", &input_split::match, &input_split::run};
const zk_plan_pattern zk_detector_and_band_pattern = {"detector and band", &detector_and_band::match,
                                                      &detector_and_band::run};
// The stage order matters: at sample j the high-pass reads what the band-pass has just stored
// there.
const zk_plan_pattern zk_split_and_high_pass_pattern = {"split and high-pass", &split_and_high_pass::match,
                                                        &split_and_high_pass::run};
const zk_plan_pattern zk_detectors_and_band_pattern = {"detectors and band", &detectors_and_band::match,
                                                       &detectors_and_band::run};
// Detectors covering, say, 64 and 32 samples still match, but run then answers false before
// touching either envelope.
const zk_plan_pattern zk_meter_pair_pattern = {"meter pair", &meter_pair::match, &meter_pair::run};
