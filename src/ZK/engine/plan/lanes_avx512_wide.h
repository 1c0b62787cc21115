// Vector lanes for the plan's kernels on AVX-512 processors that run 512-bit multiplies at full
// clock: eight 64-bit lanes in 512-bit registers, each holding a 32-bit value in its low half (the
// high half is don't-care), otherwise as lanes_avx512.h.
// Included by the kernels' sources inside their AVX-512 region, in a namespace of that level.
struct lanes {
    using v = __m512i;
    static constexpr int32_t kLanes = 8;
    static constexpr int32_t kChunk = 5;  // vectors one sample loop keeps in registers (at most 5)

    using coef = v;

    static v load(const int64_t* p) { return _mm512_load_si512(p); }
    static void store(int64_t* p, v x) { _mm512_store_si512(p, x); }
    static v set1(int32_t x) { return _mm512_set1_epi32(x); }
    static v add(v a, v b) { return _mm512_add_epi32(a, b); }
    static v sub(v a, v b) { return _mm512_sub_epi32(a, b); }
    static coef prep(v k) { return k; }

    static v mulshr31(v a, coef c) { return _mm512_srli_epi64(_mm512_mul_epi32(a, c), 31); }
    // floor(a*c / 2^24), saturated: the product clamped to [-2^55, 2^55 - 1] first
    static v fixmul(v a, coef c) {
        const v p = _mm512_mul_epi32(a, c);
        const v clamped = _mm512_max_epi64(_mm512_min_epi64(p, _mm512_set1_epi64((int64_t{1} << 55) - 1)),
                                           _mm512_set1_epi64(-(int64_t{1} << 55)));
        return _mm512_srli_epi64(clamped, 24);
    }
    // The saturation costs no more than the check for it (lanes_avx2.h): never called.
    static constexpr bool kFitsAfter = false;
    static v fixmul_unsaturated(v, coef, v&);
    static bool fitted(v);
    // The sum of the lanes' low halves.
    static int32_t hsum(v a) {
        const __m256i q = _mm256_add_epi32(_mm512_castsi512_si256(a), _mm512_extracti64x4_epi64(a, 1));
        const __m128i h = _mm_add_epi32(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
        return _mm_cvtsi128_si32(_mm_add_epi32(h, _mm_srli_si128(h, 8)));
    }
    static int32_t lane(v a, int32_t i) {
        alignas(64) int32_t w[16];
        _mm512_store_si512(w, a);
        return w[2 * i];
    }
};
