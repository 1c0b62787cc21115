// Koef's gain loops and Oper's products by hand on 256-bit registers: the signed 32x32->64 product (vpmuldq) of the even
// and the odd lanes apart, bits 24..55 of each put back side by side, and for the saturating loop
// the bound chosen where bits 55..63 of a product disagree (as zk_fixed_mul decides). Included by
// gain_loops.cpp inside the AVX2 region.

#include "ZK/engine/combine_256_body.h"

// floor(x * k / 2^24) per lane, saturated into int32 unless Narrow (|k| < 2^24, where it always fits).
// A k that is the same in every lane has its odd lanes shifted down once, outside a loop.
template <bool Narrow>
inline v256 fixed_mul(v256 x, v256 k) {
    const v256 even = _mm256_mul_epi32(x, k);
    const v256 odd = _mm256_mul_epi32(_mm256_srli_epi64(x, 32), _mm256_srli_epi64(k, 32));
    const v256 value = _mm256_blend_epi32(_mm256_srli_epi64(even, 24), _mm256_slli_epi64(odd, 8), 0xAA);
    if (Narrow) return value;
    // Bits 32..63 of each product, lane by lane.
    const v256 top = _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
    const v256 sign = _mm256_srai_epi32(top, 31);
    const v256 fits = _mm256_cmpeq_epi32(_mm256_srai_epi32(top, 23), sign);
    const v256 bound = _mm256_xor_si256(sign, _mm256_set1_epi32(0x7FFFFFFF));
    return _mm256_blendv_epi8(bound, value, fits);
}

// One factor k for every sample.
template <bool Narrow>
struct gain_by {
    int32_t k;
    v256 factor;
    explicit gain_by(int32_t k) : k(k), factor(_mm256_set1_epi32(k)) {}
    v256 lanes(v256 x) const { return fixed_mul<Narrow>(x, factor); }
    int32_t one(int32_t x) const { return Narrow ? zk_fixed_mul_narrow(x, k) : zk_fixed_mul(x, k); }
};

template <int32_t Mode, bool Narrow>
void gain(int32_t* out, const int32_t* in, int32_t n, int32_t k) {
    each_sample<Mode>(out, in, n, gain_by<Narrow>(k));
}

template <int32_t Mode>
void saturating(int32_t* out, const int32_t* in, int32_t n, int32_t k) { gain<Mode, false>(out, in, n, k); }

template <int32_t Mode>
void narrow(int32_t* out, const int32_t* in, int32_t n, int32_t k) { gain<Mode, true>(out, in, n, k); }

template <int32_t Mode>
void products(int32_t* out, const int32_t* a, const int32_t* b, int32_t n) {
    each_pair<Mode, fixed_mul<false>, zk_fixed_mul>(out, a, b, n);
}
