// The delay line's taps on one level's vectors (tap_vec), several taps a turn so that the sums are
// read and written once for all of them. Included by deline_loops.cpp after that level's tap_vec and
// mul_shift.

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
    for (; i + L <= n; i += L) {
        v s = First ? tap_vec::zero() : tap_vec::load(sum + i);
#pragma GCC unroll 4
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
