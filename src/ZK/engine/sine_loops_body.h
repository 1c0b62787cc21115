// zk_sin's quick evaluation on kLanes arguments at a time (included once per vector level, in a
// namespace that defines kLanes, V, M, D, select and table_entries). Every step is zk_math.cpp's quick_sin_or_cos for a sine, in the same
// order; where it branches, both sides are evaluated and each lane keeps its own, so every lane's
// operations are the ones the single argument takes.

inline D select(M m, D a, D b) { return {select(m, a.hi, b.hi), select(m, a.lo, b.lo)}; }
// -a where m is set (the sign flipped, as negation does), a elsewhere.
inline V negate_where(M m, V a) { return (V)((M)a ^ (m & INT64_MIN)); }
inline D negate_where(M m, D a) { return {negate_where(m, a.hi), negate_where(m, a.lo)}; }

// The quick sine of kLanes arguments; the lanes it cannot answer are set in the mask returned.
[[gnu::always_inline, gnu::flatten]] inline M quick_sines(V x, V& out) {
    using namespace zk_sin_quick;
    const V zero = {};
    const V magnitude = select(x < 0.0, -x, x);
    // zk_sin answers zero, infinities, NaN and the far arguments without the quick evaluation.
    const M outside = (x == 0.0) | ~(magnitude < kQuickLimit);
    x = select(outside, zero + 1.0, x);

    // The reduction by k·π/2, kept only where |x| > π/4.
    const M reduced = (x > kPio4) | (x < -kPio4);
    const V v = x * kTwoOverPi;
    const V k = (v + kRound) - kRound;
    const M q = (M)(v + kRound) & 3;
    D r = add(two_sum(x - k * kPio2Parts[0], -(k * kPio2Parts[1])), -(k * kPio2Parts[2]));
    r = select(reduced, r, D{x, zero});
    const V err = select(reduced, select(k < 0.0, -k, k) * kReductionError, zero);
    const M quadrant = q & reduced;
    // q = 0..3 give sin r, cos r, -sin r, -cos r. (Masks by arithmetic: SSE2 compares no 64-bit words.)
    const M negate = 0 - ((quadrant >> 1) & 1);
    const M cosine = 0 - (quadrant & 1);

    const M negative = r.hi < 0.0;
    r = negate_where(negative, r);
    const V jr = r.hi * 64.0 + kRound;
    const V jd = jr - kRound;  // the nearest integer to 64 r, as the table index converts
    const M j = (M)jr & 0xFFFFFFFF;
    const D b = two_sum(r.hi - jd * 0x1p-6, r.lo);
    const V z = b.hi * b.hi;
    const V ps = horner(kSinPoly, z);
    const V pc = horner(kCosPoly, z);
    const D sb = fast_two_sum(b.hi, b.lo + b.hi * z * ps);
    const D cb = fast_two_sum(zero + 1.0, z * pc - b.hi * b.lo);
    D s, c;
    table_entries(j, s, c);
    // sin: s·cb + c·sb, negated where r was; cos: c·cb - s·sb.
    const D first = mul(select(cosine, c, s), cb);
    const D second = negate_where(cosine, mul(select(cosine, s, c), sb));
    const D w = negate_where(~cosine & negative, add(first, second));

    const V e = select(w.hi < 0.0, -w.hi, w.hi) * kResultError + err;
    const V up = w.hi + (w.lo + e), down = w.hi + (w.lo - e);
    out = negate_where(negate, up);
    return outside | (up != down);
}

void sines(const double* x, double* out, int32_t n) {
    for (int32_t i = 0; i < n; i += kLanes) {
        const int32_t lanes = n - i < kLanes ? n - i : kLanes;
        V a, y;
        if (lanes == kLanes) {
            std::memcpy(&a, x + i, sizeof a);
        } else {
            for (int l = 0; l < kLanes; ++l) a[l] = l < lanes ? x[i + l] : 1.0;
        }
        const M missed = quick_sines(a, y);
        int64_t any = 0;
        for (int l = 0; l < kLanes; ++l) any |= missed[l];
        if (lanes == kLanes && !any) {
            std::memcpy(out + i, &y, sizeof y);
        } else {
            for (int l = 0; l < lanes; ++l) out[i + l] = missed[l] ? zk_sin(a[l]) : y[l];
        }
    }
}
