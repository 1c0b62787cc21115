// Vector lanes for the plan's kernels on AVX-512: four 64-bit lanes in 256-bit registers, each
// holding a 32-bit value in its low half (the high half is don't-care). The 512-bit registers are
// left alone: on the processors that first had them, their multiplies lower the clock of the whole
// core for milliseconds, which costs the serial parts of the pass more than the lanes win (measured:
// 30 % slower overall). What AVX-512 adds at this width: 64-bit minimum and maximum for the
// saturation, and 32 registers for the filters' state.
// Included by the kernels' sources inside their AVX-512 region, in a namespace of that level.
struct lanes {
    using v = __m256i;
    static constexpr int32_t kLanes = 4;
    static constexpr int32_t kChunk = 5;  // vectors one sample loop keeps in registers (at most 5)

    using coef = v;

    static v load(const int64_t* p) { return _mm256_load_si256(reinterpret_cast<const v*>(p)); }
    static void store(int64_t* p, v x) { _mm256_store_si256(reinterpret_cast<v*>(p), x); }
    static v set1(int32_t x) { return _mm256_set1_epi32(x); }
    static v add(v a, v b) { return _mm256_add_epi32(a, b); }
    static v sub(v a, v b) { return _mm256_sub_epi32(a, b); }
    static coef prep(v k) { return k; }

    static v mulshr31(v a, coef c) { return _mm256_srli_epi64(_mm256_mul_epi32(a, c), 31); }
    // floor(a*c / 2^24), saturated: the product clamped to [-2^55, 2^55 - 1] first
    static v fixmul(v a, coef c) {
        const v p = _mm256_mul_epi32(a, c);
        const v clamped = _mm256_max_epi64(_mm256_min_epi64(p, _mm256_set1_epi64x((int64_t{1} << 55) - 1)),
                                           _mm256_set1_epi64x(-(int64_t{1} << 55)));
        return _mm256_srli_epi64(clamped, 24);
    }
    // The saturation costs no more than the check for it (lanes_avx2.h): never called.
    static constexpr bool kFitsAfter = false;
    static v fixmul_unsaturated(v, coef, v&);
    static bool fitted(v);
    static int32_t hsum(v a) {
        const __m128i h = _mm_add_epi32(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1));
        return _mm_cvtsi128_si32(_mm_add_epi32(h, _mm_srli_si128(h, 8)));
    }
    static int32_t lane(v a, int32_t i) {
        alignas(32) int32_t w[8];
        _mm256_store_si256(reinterpret_cast<v*>(w), a);
        return w[2 * i];
    }
};
