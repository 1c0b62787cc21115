// Koef's gain loops by hand on 256-bit registers: the signed 32x32->64 product (vpmuldq) of the even
// and the odd lanes apart, bits 24..55 of each put back side by side, and for the saturating loop
// the bound chosen where bits 55..63 of a product disagree (as zk_fixed_mul decides). Included by
// gain_loops.cpp inside the AVX2 region.

#include "ZK/engine/combine_256_body.h"

// floor(x * k / 2^24) per lane, saturated into int32 unless Narrow (|k| < 2^24, where it always fits).
template <bool Narrow>
inline v256 fixed_mul(v256 x, v256 k) {
    const v256 even = _mm256_mul_epi32(x, k);
    const v256 odd = _mm256_mul_epi32(_mm256_srli_epi64(x, 32), k);
    const v256 value = _mm256_blend_epi32(_mm256_srli_epi64(even, 24), _mm256_slli_epi64(odd, 8), 0xAA);
    if (Narrow) return value;
    // Bits 32..63 of each product, lane by lane.
    const v256 top = _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
    const v256 sign = _mm256_srai_epi32(top, 31);
    const v256 fits = _mm256_cmpeq_epi32(_mm256_srai_epi32(top, 23), sign);
    const v256 bound = _mm256_xor_si256(sign, _mm256_set1_epi32(0x7FFFFFFF));
    return _mm256_blendv_epi8(bound, value, fits);
}

template <int32_t Mode, bool Narrow>
void gain(int32_t* out, const int32_t* in, int32_t n, int32_t k) {
    const v256 factor = _mm256_set1_epi32(k);
    int32_t j = 0;
    for (; j + 8 <= n; j += 8) {
        const v256 x = _mm256_loadu_si256(reinterpret_cast<const v256*>(in + j));
        v256* o = reinterpret_cast<v256*>(out + j);
        const v256 old = Mode == ZK_MODE_SET || Mode == ZK_MODE_STN ? x : _mm256_loadu_si256(o);
        _mm256_storeu_si256(o, combine<Mode>(old, fixed_mul<Narrow>(x, factor)));
    }
    for (; j < n; ++j)
        out[j] = zk_combine_as<Mode>(out[j], Narrow ? zk_fixed_mul_narrow(in[j], k) : zk_fixed_mul(in[j], k));
}

template <int32_t Mode>
void saturating(int32_t* out, const int32_t* in, int32_t n, int32_t k) { gain<Mode, false>(out, in, n, k); }

template <int32_t Mode>
void narrow(int32_t* out, const int32_t* in, int32_t n, int32_t k) { gain<Mode, true>(out, in, n, k); }
