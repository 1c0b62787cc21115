// The delay line's loops by hand on one level's vectors (tap_vec): the taps, several a turn so that
// the sums are read and written once for all of them, the feedback and the outputs. Included by
// deline_loops.cpp after that level's tap_vec and mul_shift.

template <int32_t K, bool First>
void taps_of(int32_t* sum, const int32_t* const* runs, const int32_t* a, int32_t n) {
    using v = tap_vec::v;
    constexpr int32_t L = tap_vec::kLanes;
    const int32_t* m[K];
    v amp[K];
#pragma GCC unroll 4
    for (int32_t k = 0; k < K; ++k) {
        m[k] = runs[k];
        amp[k] = tap_vec::set1(a[k]);
    }
    int32_t i = 0;
    // Only whole vectors run here. The lowest word a turn reads is m[k][-(i + L - 1)], so no run
    // is read past its n words; an n below L goes wholly to the loop after this one.
    for (; i + L <= n; i += L) {
        v s = First ? tap_vec::zero() : tap_vec::load(sum + i);
#pragma GCC unroll 4
        // Each product is floored before it is added, so the shift can't be moved after the sum:
        // two taps with memory word 1 and gain 2^30 give 0 + 0, not 1. The adds wrap, so the order
        // of the taps doesn't matter.
        for (int32_t k = 0; k < K; ++k) s = tap_vec::add(s, tap_vec::product(m[k] - i, amp[k]));
        tap_vec::store(sum + i, s);
    }
    for (; i < n; ++i) {
        int32_t s = First ? 0 : sum[i];
#pragma GCC unroll 4
        for (int32_t k = 0; k < K; ++k) s = zk_add(s, mul_shift(m[k][-i], a[k], 31));
        sum[i] = s;
    }
}

// Turns the run-time count and first into template arguments. The count must be 1 to 4: three taps
// on a first pass make key 7, four make 9, which default takes.
void taps(int32_t* sum, const int32_t* const* m, const int32_t* a, int32_t count, int32_t n, bool first) {
    switch (count * 2 + (first ? 1 : 0)) {
        case 2: taps_of<1, false>(sum, m, a, n); break;
        case 3: taps_of<1, true>(sum, m, a, n); break;
        case 4: taps_of<2, false>(sum, m, a, n); break;
        case 5: taps_of<2, true>(sum, m, a, n); break;
        case 6: taps_of<3, false>(sum, m, a, n); break;
        case 7: taps_of<3, true>(sum, m, a, n); break;
        case 8: taps_of<4, false>(sum, m, a, n); break;
        default: taps_of<4, true>(sum, m, a, n); break;
    }
}

void feed(int32_t* fed, const int32_t* s, int32_t n, int32_t gain, bool first) {
    using v = tap_vec::v;
    constexpr int32_t L = tap_vec::kLanes;
    const v g = tap_vec::set1(gain);
    int32_t i = 0;
    for (; i + L <= n; i += L) {
        const v p = tap_vec::scaled<23>(tap_vec::load(s + i), g);
        // On a first pass the old contents of fed are never read, so it needs no clearing.
        tap_vec::store(fed + i, first ? p : tap_vec::add(tap_vec::load(fed + i), p));
    }
    // The remaining n % L samples, floored alike: s = -3 at gain 2^22 gives -2.
    for (; i < n; ++i) fed[i] = first ? mul_shift(s[i], gain, 23) : zk_add(fed[i], mul_shift(s[i], gain, 23));
}

template <int32_t Mode>
tap_vec::v combined(tap_vec::v o, tap_vec::v x) {
    switch (Mode) {
        case ZK_MODE_ADD: return tap_vec::add(o, x);
        case ZK_MODE_SUB: return tap_vec::sub(o, x);
        case ZK_MODE_STN: return tap_vec::sub(tap_vec::zero(), x);
        case ZK_MODE_ADN: return tap_vec::sub(tap_vec::zero(), tap_vec::add(o, x));
        case ZK_MODE_SBN: return tap_vec::sub(x, o);
        default: return x;
    }
}

template <int32_t Mode>
void out(int32_t* o, const int32_t* s, int32_t n, int32_t gain) {
    using v = tap_vec::v;
    constexpr int32_t L = tap_vec::kLanes;
    constexpr bool reads = Mode != ZK_MODE_SET && Mode != ZK_MODE_STN;
    const v g = tap_vec::set1(gain);
    int32_t i = 0;
    for (; i + L <= n; i += L) {
        const v p = tap_vec::scaled<23>(tap_vec::load(s + i), g);
        tap_vec::store(o + i, combined<Mode>(reads ? tap_vec::load(o + i) : p, p));
    }
    for (; i < n; ++i) o[i] = zk_combine_as<Mode>(o[i], mul_shift(s[i], gain, 23));
}
