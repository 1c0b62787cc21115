// The cascades the chain has (cascade.h):
// - the input split: the high-pass and the band-pass taken off it, reading one buffer and writing
//   another, as the limiter's input stage has them
//       ZK_Effect_Hipass -i IN -o OUT
//       ZK_Effect_Bapass -i IN -o OUT -mode sub
// - the detector and band: the overdrive's level detector and its pre-filter band, reading one buffer
//       ZK_Effect_Ampdet -i DIS -o AMP
//       ZK_Effect_Bapass -i DIS -o DIS1
// - the split and high-pass: the crossover pair (crossover.h) and the high-pass after it, in place
//   on the pair's output, as the overdrive's pre-filter ends
//       ZK_Effect_Lopass -i DIS1 -o DIS
//       ZK_Effect_Bapass -i DIS1 -o DIS -mode sub
//       ZK_Effect_Hipass -i DIS -o DIS
// - the detectors and band: the limiter's output detector, the copy into the overdrive and the
//   overdrive's detector and band (the detector and band above, with one more recursion beside it)
//       ZK_Effect_Ampdet -i LIM -o LAMP
//       ZK_Effect_Copy -i LIM -o DIS
//       ZK_Effect_Ampdet -i DIS -o AMP
//       ZK_Effect_Bapass -i DIS -o DIS1
// - the meter pair: two level detectors side by side (the output's two channels)
//       ZK_Effect_Ampdet -i L -o LAMP
//       ZK_Effect_Ampdet -i R -o RAMP
// Modes "set" where none is given; the detectors without a rectified output. Longer cascades keep
// more state and arrays than the processor has registers, and the recursions then wait on their
// spilled values: the equalizer's six effects in one loop (its three filters with their gains) ran
// no faster than one after the other, and the detectors and band with the limiter's output gain
// before them (five effects) no faster than with the gain on its own vectors.
#pragma once

#include "ZK/engine/plan/plan.h"

extern const zk_plan_pattern zk_input_split_pattern;
extern const zk_plan_pattern zk_detector_and_band_pattern;
extern const zk_plan_pattern zk_split_and_high_pass_pattern;
extern const zk_plan_pattern zk_detectors_and_band_pattern;
extern const zk_plan_pattern zk_meter_pair_pattern;
