// The arrangements the plan looks for, in the order it tries them at each effect.
#pragma once
#include "ZK/engine/plan/band_bank.h"
#include "ZK/engine/plan/cascades.h"
#include "ZK/engine/plan/crossover.h"
#include "ZK/engine/plan/detector_band.h"
#include "ZK/engine/plan/drive_section.h"
#include "ZK/engine/plan/equalizer.h"
#include "ZK/engine/plan/plan.h"

inline const zk_plan_pattern* const zk_plan_patterns[] = {
    &zk_band_bank_pattern,
    &zk_drive_section_pattern,
    &zk_split_and_high_pass_pattern,  // before the crossover pair it begins with
    &zk_crossover_pattern,
    &zk_detector_band_pattern,
    &zk_input_split_pattern,
    &zk_detectors_and_band_pattern,  // before the detector and band it ends with
    &zk_detector_and_band_pattern,
    &zk_equalizer_pattern,
    &zk_meter_pair_pattern,
};
