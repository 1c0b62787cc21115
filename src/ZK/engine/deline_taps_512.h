// The delay line's products on 512-bit registers, as deline_taps_256.h on twice the lanes.
// Included by deline_loops.cpp inside the wide AVX-512 region, before deline_taps_body.h.
struct tap_vec {
    using v = __m512i;
    static constexpr int32_t kLanes = 16;
    static v zero() { return _mm512_setzero_si512(); }
    static v set1(int32_t a) { return _mm512_set1_epi32(a); }
    static v load(const int32_t* p) { return _mm512_loadu_si512(p); }
    static void store(int32_t* p, v x) { _mm512_storeu_si512(p, x); }
    static v add(v a, v b) { return _mm512_add_epi32(a, b); }
    static v sub(v a, v b) { return _mm512_sub_epi32(a, b); }
    // The low 32 bits of floor(x * a / 2^K) in each lane
    template <int K>
    static v scaled(v x, v amp) {
        const v even = _mm512_srli_epi64(_mm512_mul_epi32(x, amp), K);
        const v odd = _mm512_slli_epi64(_mm512_mul_epi32(_mm512_srli_epi64(x, 32), amp), 32 - K);
        return _mm512_mask_blend_epi32(0xAAAA, even, odd);
    }
    // floor(m[-i] * a / 2^31) for i in [0, 16), lane i
    static v product(const int32_t* m, v amp) {
        const v reverse = _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        return scaled<31>(_mm512_permutexvar_epi32(reverse, load(m - 15)), amp);
    }
};
