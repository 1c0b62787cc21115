// The delay line's taps on 256-bit registers: the memory read downward is reversed in the register,
// even and odd lanes multiplied apart and their bits 31..62 put back side by side. Included by
// deline_loops.cpp inside the AVX2 and AVX-512 regions, after that level's mul_shift.

void taps(int32_t* sum, const int32_t* m, int32_t n, int32_t a, bool first) {
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i amp = _mm256_set1_epi32(a);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(m - i - 7)), reverse);
        const __m256i even = _mm256_srli_epi64(_mm256_mul_epi32(x, amp), 31);
        const __m256i odd = _mm256_slli_epi64(_mm256_mul_epi32(_mm256_srli_epi64(x, 32), amp), 1);
        __m256i p = _mm256_blend_epi32(even, odd, 0xAA);
        __m256i* s = reinterpret_cast<__m256i*>(sum + i);
        if (!first) p = _mm256_add_epi32(p, _mm256_loadu_si256(s));
        _mm256_storeu_si256(s, p);
    }
    for (; i < n; ++i) {
        const int32_t p = mul_shift(m[-i], a, 31);
        sum[i] = first ? p : zk_add(sum[i], p);
    }
}
