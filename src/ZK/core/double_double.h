// Double-double arithmetic: a value carried as an unevaluated sum hi + lo of two doubles, about 106
// bits. Built from IEEE additions and products only (Dekker's splitting, no fused multiply-add), so
// every platform that rounds double operations as IEEE says gets the same bits. Used by zk_math.
#pragma once

namespace zk_dd {

struct dd {
    double hi, lo;
};

// a + b exactly, given |a| >= |b| or a == 0.
inline dd fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, in any order of magnitude.
inline dd two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a split into two halves of 26 bits whose products are exact. |a| must stay below 2^995.
inline dd split(double a) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double h = t - (t - a);
    return {h, a - h};
}

// a * b exactly.
inline dd two_prod(double a, double b) {
    const double p = a * b;
    const dd x = split(a), y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline dd add(dd a, dd b) {
    const dd s = two_sum(a.hi, b.hi);
    const dd t = two_sum(a.lo, b.lo);
    dd r = fast_two_sum(s.hi, s.lo + t.hi);
    return fast_two_sum(r.hi, r.lo + t.lo);
}

inline dd add(dd a, double b) {
    const dd s = two_sum(a.hi, b);
    return fast_two_sum(s.hi, s.lo + a.lo);
}

inline dd mul(dd a, dd b) {
    const dd p = two_prod(a.hi, b.hi);
    return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline dd mul(dd a, double b) {
    const dd p = two_prod(a.hi, b);
    return fast_two_sum(p.hi, p.lo + a.lo * b);
}

inline dd div(dd a, dd b) {
    const double q1 = a.hi / b.hi;
    const dd r = add(a, mul(b, -q1));
    const double q2 = r.hi / b.hi;
    const dd r2 = add(r, mul(b, -q2));
    const double q3 = r2.hi / b.hi;
    return add(fast_two_sum(q1, q2), q3);
}

inline dd neg(dd a) { return {-a.hi, -a.lo}; }

}  // namespace zk_dd
