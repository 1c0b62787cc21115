// Double-double arithmetic: a value carried as an unevaluated sum hi + lo of two doubles, about 106
// bits. Built from IEEE additions and products only (Dekker's splitting, no fused multiply-add), so
// every platform that rounds double operations as IEEE says gets the same bits. Used by zk_math.
// Each step is written once for a double or a vector of doubles (GCC's vector types, whose lanes
// round each operation as a double does), so that a function evaluated lane by lane takes the very
// steps of its one-value form.
#pragma once

namespace zk_dd {

template <class T>
struct pair {
    T hi, lo;
};
using dd = pair<double>;

// a + b exactly, given |a| >= |b| or a == 0.
template <class T>
inline pair<T> fast_two_sum(T a, T b) {
    const T s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, in any order of magnitude.
template <class T>
inline pair<T> two_sum(T a, T b) {
    const T s = a + b;
    const T bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a split into two halves of 26 bits whose products are exact. |a| must stay below 2^995.
template <class T>
inline pair<T> split(T a) {
    const T t = 134217729.0 * a;  // 2^27 + 1
    const T h = t - (t - a);
    return {h, a - h};
}

// a * b exactly.
template <class T>
inline pair<T> two_prod(T a, T b) {
    const T p = a * b;
    const pair<T> x = split(a), y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

template <class T>
inline pair<T> add(pair<T> a, pair<T> b) {
    const pair<T> s = two_sum(a.hi, b.hi);
    const pair<T> t = two_sum(a.lo, b.lo);
    pair<T> r = fast_two_sum(s.hi, s.lo + t.hi);
    return fast_two_sum(r.hi, r.lo + t.lo);
}

template <class T>
inline pair<T> add(pair<T> a, T b) {
    const pair<T> s = two_sum(a.hi, b);
    return fast_two_sum(s.hi, s.lo + a.lo);
}

template <class T>
inline pair<T> mul(pair<T> a, pair<T> b) {
    const pair<T> p = two_prod(a.hi, b.hi);
    return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

template <class T>
inline pair<T> mul(pair<T> a, T b) {
    const pair<T> p = two_prod(a.hi, b);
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

template <class T>
inline pair<T> neg(pair<T> a) {
    return {-a.hi, -a.lo};
}

}  // namespace zk_dd
