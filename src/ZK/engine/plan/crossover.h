// The crossover pair: a low-pass and a band-pass reading one buffer and writing another, the band
// taken off the low-passed signal, as
//     ZK_Effect_Lopass -i IN -o OUT            (mode "set")
//     ZK_Effect_Bapass -i IN -o OUT -mode sub
// The two recursions do not wait for each other: the kernel runs them in one loop, each input
// sample read once and each output sample written once, and the processor overlaps their
// latencies. OUT and both filters' states come out as the two effects one after the other leave them.
#pragma once

#include "ZK/engine/plan/plan.h"

extern const zk_plan_pattern zk_crossover_pattern;
