// The delay line's taps on 512-bit registers, as deline_taps_256.h on twice the lanes. Included by
// deline_loops.cpp inside the wide AVX-512 region, after that level's mul_shift.

void taps(int32_t* sum, const int32_t* m, int32_t n, int32_t a, bool first) {
    const __m512i reverse = _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m512i amp = _mm512_set1_epi32(a);
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512i x = _mm512_permutexvar_epi32(reverse, _mm512_loadu_si512(m - i - 15));
        const __m512i even = _mm512_srli_epi64(_mm512_mul_epi32(x, amp), 31);
        const __m512i odd = _mm512_slli_epi64(_mm512_mul_epi32(_mm512_srli_epi64(x, 32), amp), 1);
        __m512i p = _mm512_mask_blend_epi32(0xAAAA, even, odd);
        if (!first) p = _mm512_add_epi32(p, _mm512_loadu_si512(sum + i));
        _mm512_storeu_si512(sum + i, p);
    }
    for (; i < n; ++i) {
        const int32_t p = mul_shift(m[-i], a, 31);
        sum[i] = first ? p : zk_add(sum[i], p);
    }
}
