// The steps of double-double arithmetic and of a polynomial, for a double or a vector of doubles
// (GCC's vector types, whose lanes round each operation as a double does). Included, without a
// guard, into namespace zk_dd and into the namespace of each vector level that evaluates zk_math's
// functions lane by lane: there the steps are compiled for that level, and each lane takes the very
// operations of the one-value form.

template <class T>
struct pair {
    T hi, lo;
};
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

template <class T>
inline pair<T> neg(pair<T> a) {
    return {-a.hi, -a.lo};
}

// c0 + z·(c1 + z·(c2 + z·c3)).
template <class T>
inline T horner(const double (&c)[4], T z) {
    return c[0] + z * (c[1] + z * (c[2] + z * c[3]));
}
