// The detector band: an amplitude detector that keeps its rectified input, and a band-pass that then
// filters that rectified signal in place, as the limiter's three level detectors are built:
//     ZK_Effect_Ampdet -i IN -o ENV -a ABS      (equal attack and release, mode "set")
//     ZK_Effect_Bapass -i ABS -o ABS            (mode "set")
// The band-pass waits only for the rectified samples, never for the envelope: the kernel runs both
// recursions in one loop, and the processor overlaps their latencies. ENV, ABS and both effects'
// states come out as the two effects one after the other leave them.
#pragma once

#include "ZK/engine/plan/plan.h"

extern const zk_plan_pattern zk_detector_band_pattern;
