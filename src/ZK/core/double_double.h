// Double-double arithmetic: a value carried as an unevaluated sum hi + lo of two doubles, about 106
// bits. Built from IEEE additions and products only (Dekker's splitting, no fused multiply-add), so
// every platform that rounds double operations as IEEE says gets the same bits. Used by zk_math.
#pragma once

namespace zk_dd {

#include "ZK/core/double_double_steps.h"

using dd = pair<double>;

inline dd div(dd a, dd b) {
    const double q1 = a.hi / b.hi;
    const dd r = add(a, mul(b, -q1));
    const double q2 = r.hi / b.hi;
    const dd r2 = add(r, mul(b, -q2));
    const double q3 = r2.hi / b.hi;
    return add(fast_two_sum(q1, q2), q3);
}

}  // namespace zk_dd
