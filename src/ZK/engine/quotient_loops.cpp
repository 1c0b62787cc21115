#include "ZK/engine/quotient_loops.h"

#include <immintrin.h>

#include "ZK/engine/arith.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/simd_target.h"

namespace zk_quotient_plain {

template <int32_t Mode>
void oper(int32_t* out, const int32_t* a, const int32_t* b, int32_t n) {
    for (int32_t j = 0; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], zk_oper_div(a[j], b[j]));
}

template <int32_t Mode>
void koef(int32_t* out, const int32_t* in, int32_t n, int32_t k) {
    for (int32_t j = 0; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], zk_koef_div(in[j], k));
}

}  // namespace zk_quotient_plain

// Eight quotients at once, each exactly zk_fixed_div's:
// - The magnitudes one up, ax = |x| + 1 and ay = |y| + 1, are words up to 2^31 + 1 (abs of INT32_MIN
//   is 2^31 as a word). As doubles they are exact: the word minus 2^31 converts as an int32 and 2^31
//   is added back; n = ax * 2^24 is exact too (below 2^56).
// - The saturation test is zk_fixed_div's own, floor(ax / 128) >= ay, on the words.
// - Otherwise Q = floor(n / ay) < 2^31. Q and Q + 1 are doubles and n / ay lies in [Q, Q + 1), so the
//   double quotient q, rounded once in whatever rounding mode, lies in [Q, Q + 1], and its truncation
//   t is Q or Q + 1 (at most 2^31, which the truncating conversion's 0x80000000 spells as a word).
// - The remainder r = n - t * ay tells which: for t = Q it is in [0, ay), within [0, 2^31]; for
//   t = Q + 1, q lies less than an ulp (2^-21) above n / ay, so r lies in (-ay * 2^-21, 0), within
//   [-1025, -1]. Only the low words of r are needed to tell these ranges apart: read as int32 the
//   low word is in [-2^30, 0) for the second and never for the first (2^31 reads as INT32_MIN).
ZK_TARGET_AVX2_BEGIN
namespace zk_quotient_avx2 {
#include "ZK/engine/combine_256_body.h"

// |v| + 1 per lane as words, and as doubles lanes 0..3 and 4..7.
struct magnitudes {
    v256 words;
    __m256d low, high;
};

inline __m256d word_as_double(__m128i biased) {
    return _mm256_add_pd(_mm256_cvtepi32_pd(biased), _mm256_set1_pd(2147483648.0));
}

inline magnitudes magnitudes_of(v256 v) {
    const v256 words = _mm256_add_epi32(_mm256_abs_epi32(v), _mm256_set1_epi32(1));
    const v256 biased = _mm256_xor_si256(words, _mm256_set1_epi32(INT32_MIN));
    return {words, word_as_double(_mm256_castsi256_si128(biased)), word_as_double(_mm256_extracti128_si256(biased, 1))};
}

// zk_fixed_div(x, y, positive) per lane, with negative = -1 where positive is false, else 0.
inline v256 quotient(v256 x, const magnitudes& y, v256 negative) {
    const magnitudes nx = magnitudes_of(x);
    const v256 top = _mm256_srli_epi32(nx.words, 7);
    const v256 saturated = _mm256_cmpeq_epi32(_mm256_max_epu32(top, y.words), top);
    const __m256d scale = _mm256_set1_pd(16777216.0);
    const __m128i low = _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_mul_pd(nx.low, scale), y.low));
    const __m128i high = _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_mul_pd(nx.high, scale), y.high));
    const v256 t = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    const v256 rest = _mm256_sub_epi32(_mm256_slli_epi32(nx.words, 24), _mm256_mullo_epi32(t, y.words));
    const v256 q = _mm256_add_epi32(t, _mm256_cmpeq_epi32(_mm256_srai_epi32(rest, 30), _mm256_set1_epi32(-1)));
    const v256 signedQ = _mm256_sub_epi32(_mm256_xor_si256(q, negative), negative);
    const v256 bound = _mm256_xor_si256(negative, _mm256_set1_epi32(INT32_MAX));
    return _mm256_blendv_epi8(signedQ, bound, saturated);
}

// Oper's quotient: zero counts as positive, so that the quotient is negative where the sign bits differ.
inline v256 oper_lanes(v256 x, v256 y) {
    return quotient(x, magnitudes_of(y), _mm256_srai_epi32(_mm256_xor_si256(x, y), 31));
}

template <int32_t Mode>
void oper(int32_t* out, const int32_t* a, const int32_t* b, int32_t n) {
    each_pair<Mode, oper_lanes, zk_oper_div>(out, a, b, n);
}

// Koef's quotient by one divisor k for every sample.
struct koef_by {
    int32_t k;
    magnitudes y;
    v256 kAbove;
    explicit koef_by(int32_t k)
        : k(k), y(magnitudes_of(_mm256_set1_epi32(k))), kAbove(_mm256_set1_epi32(k > 0 ? -1 : 0)) {}
    // Zero counts as negative: negative where exactly one of the sample and k is above zero.
    v256 lanes(v256 x) const { return quotient(x, y, _mm256_xor_si256(_mm256_cmpgt_epi32(x, _mm256_setzero_si256()), kAbove)); }
    int32_t one(int32_t x) const { return zk_koef_div(x, k); }
};

template <int32_t Mode>
void koef(int32_t* out, const int32_t* in, int32_t n, int32_t k) {
    each_sample<Mode>(out, in, n, koef_by(k));
}

}  // namespace zk_quotient_avx2
ZK_TARGET_END

namespace {
// Built from addresses only: no code of a wider level runs before the level is known to be there.
#define ZK_QUOTIENT_MODES(f) {&f<ZK_MODE_SET>, &f<ZK_MODE_ADD>, &f<ZK_MODE_SUB>, &f<ZK_MODE_STN>, &f<ZK_MODE_ADN>, &f<ZK_MODE_SBN>}
constexpr zk_quotient_loops kPlain = {ZK_QUOTIENT_MODES(zk_quotient_plain::oper), ZK_QUOTIENT_MODES(zk_quotient_plain::koef)};
constexpr zk_quotient_loops kAvx2 = {ZK_QUOTIENT_MODES(zk_quotient_avx2::oper), ZK_QUOTIENT_MODES(zk_quotient_avx2::koef)};
#undef ZK_QUOTIENT_MODES
}  // namespace

const zk_quotient_loops& zk_quotient_loops_at(zk_simd level) { return level >= ZK_SIMD_AVX2 ? kAvx2 : kPlain; }
