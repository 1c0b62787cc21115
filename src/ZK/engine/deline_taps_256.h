// The delay line's products on 256-bit registers: even and odd lanes multiplied apart and the bits
// wanted put back side by side; for the taps the memory read downward is reversed in the register.
// Included by deline_loops.cpp inside the AVX2 and AVX-512 regions, before deline_taps_body.h.
struct tap_vec {
    using v = __m256i;
    static constexpr int32_t kLanes = 8;
    static v zero() { return _mm256_setzero_si256(); }
    static v set1(int32_t a) { return _mm256_set1_epi32(a); }
    static v load(const int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const v*>(p)); }
    static void store(int32_t* p, v x) { _mm256_storeu_si256(reinterpret_cast<v*>(p), x); }
    static v add(v a, v b) { return _mm256_add_epi32(a, b); }
    static v sub(v a, v b) { return _mm256_sub_epi32(a, b); }
    // The low 32 bits of floor(x * a / 2^K) in each lane
    template <int K>
    static v scaled(v x, v amp) {
        const v even = _mm256_srli_epi64(_mm256_mul_epi32(x, amp), K);
        const v odd = _mm256_slli_epi64(_mm256_mul_epi32(_mm256_srli_epi64(x, 32), amp), 32 - K);
        return _mm256_blend_epi32(even, odd, 0xAA);
    }
    // floor(m[-i] * a / 2^31) for i in [0, 8), lane i
    static v product(const int32_t* m, v amp) {
        return scaled<31>(_mm256_permutevar8x32_epi32(load(m - 7), _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0)), amp);
    }
};
