// The equalizer: three bands, each filtered out of the current signal and added back scaled, the
// signal kept in place in one buffer and each band passing through another, as
//     ZK_Effect_Lopass -i EQ -o EQ1
//     ZK_Effect_Koef -i EQ1 -o EQ -mode add -oper mul
//     ZK_Effect_Bapass -i EQ -o EQ1
//     ZK_Effect_Koef -i EQ1 -o EQ -mode add -oper mul
//     ZK_Effect_Hipass -i EQ -o EQ1
//     ZK_Effect_Koef -i EQ1 -o EQ -mode add -oper mul
// (the filters in mode "set"). Each filter waits for the gain before it within a sample, but not
// across samples: in one loop the processor overlaps the three recursions. The kernel carries each
// sample from effect to effect in registers, which only this wiring (two distinct buffers) allows;
// as a general cascade (cascade.h) the six effects' arrays and states did not fit the registers.
#pragma once

#include "ZK/engine/plan/plan.h"

extern const zk_plan_pattern zk_equalizer_pattern;
