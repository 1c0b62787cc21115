// Vector lanes for the plan's kernels on AVX2: four 64-bit lanes, each holding a 32-bit value in its
// low half (the high half is don't-care), with the signed 32x32->64 product.
// Included by the kernels' sources inside their AVX2 region, in a namespace of that level.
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

    // low 32 bits of floor(a*c / 2^31): bits 31..62 of the product
    static v mulshr31(v a, coef c) { return _mm256_srli_epi64(_mm256_mul_epi32(a, c), 31); }
    // floor(a*c / 2^24), saturated into int32: it fits when bits 55..63 of the product agree
    static v fixmul(v a, coef c) {
        const v p = _mm256_mul_epi32(a, c);
        const v hi = _mm256_srli_epi64(p, 32);
        const v sign = _mm256_srai_epi32(hi, 31);
        const v fits = _mm256_cmpeq_epi32(_mm256_srai_epi32(hi, 23), sign);
        const v bound = _mm256_xor_si256(sign, _mm256_set1_epi32(0x7FFFFFFF));
        return _mm256_blendv_epi8(bound, _mm256_srli_epi64(p, 24), fits);
    }
    // The gains' products are taken unsaturated where that is cheaper, and the pass done again with
    // the saturation should one of them not have fitted (band_bank_kernel.h).
    static constexpr bool kFitsAfter = true;
    // floor(a*c / 2^24) unsaturated; misfit gains bits 56..63 where the product lies outside
    // [-2^55, 2^55), the range in which it fits int32.
    static v fixmul_unsaturated(v a, coef c, v& misfit) {
        const v p = _mm256_mul_epi32(a, c);
        misfit = _mm256_or_si256(misfit, _mm256_add_epi64(p, _mm256_set1_epi64x(int64_t{1} << 55)));
        return _mm256_srli_epi64(p, 24);
    }
    static bool fitted(v misfit) { return _mm256_testz_si256(misfit, _mm256_set1_epi64x(~((int64_t{1} << 56) - 1))); }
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
