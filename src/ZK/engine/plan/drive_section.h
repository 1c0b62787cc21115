// The overdrive's oversampled section, as the chain builds it:
//     ZK_Effect_Oversam -i IN -o OVER
//     ZK_Effect_Dist    -i OVER -o OVER
//     ZK_Effect_Koef    -i OVER -o OVER -oper mul          (mode "set"; twice)
//     ZK_Effect_Lopass  -i OVER -o SPLIT                   (mode "set")
//     ZK_Effect_Bapass  -i OVER -o SPLIT -mode sub
// Each oversampled sample waits for the one before in the clipper's bias, through a divide: the
// clipper alone sets the pace. The kernel runs the whole section in one loop, so that the
// interpolation, the gains and the two filters (whose recursions do not wait for the clipper's)
// are done while the clipper's divide is under way, and OVER is written once and read never. Where
// the clipper is symmetric, each sample's divide is done one sample ahead on a guessed bias and only
// checked when the bias is known, so that two samples' divides are under way at once; where too many
// guesses miss, a few passes go without. OVER, SPLIT and every effect's state come out as the six
// effects one after the other leave them.
#pragma once

#include "ZK/engine/plan/plan.h"

extern const zk_plan_pattern zk_drive_section_pattern;
