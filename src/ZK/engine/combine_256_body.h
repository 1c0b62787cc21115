// The combination modes on 256-bit registers of eight int32 lanes, wrapping as zk_combine does:
// included by the hand-written AVX2 loops inside their level's namespace and target region.

using v256 = __m256i;

template <int32_t Mode>
inline v256 combine(v256 o, v256 v) {
    switch (Mode) {
        case ZK_MODE_ADD: return _mm256_add_epi32(o, v);
        case ZK_MODE_SUB: return _mm256_sub_epi32(o, v);
        case ZK_MODE_STN: return _mm256_sub_epi32(_mm256_setzero_si256(), v);
        case ZK_MODE_ADN: return _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_add_epi32(o, v));
        case ZK_MODE_SBN: return _mm256_sub_epi32(v, o);
        default: return v;
    }
}
