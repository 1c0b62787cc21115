#include "ZK/engine/sine_loops.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "ZK/core/zk_math.h"
#include "ZK/core/zk_math_tables.h"
#include "ZK/core/zk_sin_quick.h"
#include "ZK/engine/simd_target.h"

// The lanes' types, and the table entries sin(j/64) and cos(j/64) of each lane's j.
#define ZK_SINE_LANES(n)                                           \
    constexpr int kLanes = n;                                      \
    typedef double V __attribute__((vector_size(8 * kLanes)));    \
    typedef int64_t M __attribute__((vector_size(8 * kLanes)));   \
    using D = pair<V>;                                             \
    const double* const kTable = &zk_math_tables::sin_cos_64[0].s.hi;
static_assert(sizeof(zk_math_tables::sin_cos) == 4 * sizeof(double));

namespace zk_sine_sse2 {
#include "ZK/core/double_double_steps.h"
ZK_SINE_LANES(2)
// By the bitwise instructions: written on the vector types, GCC makes the choice lane by lane in
// general registers, SSE2 having no blend.
inline V select(M m, V a, V b) {
    return (V)_mm_or_pd(_mm_and_pd((__m128d)m, (__m128d)a), _mm_andnot_pd((__m128d)m, (__m128d)b));
}
inline void table_entries(M j, D& s, D& c) {
    const double* e = kTable + 4 * j[0];
    const double* f = kTable + 4 * j[1];
    s = {V{e[0], f[0]}, V{e[1], f[1]}};
    c = {V{e[2], f[2]}, V{e[3], f[3]}};
}
#include "ZK/engine/sine_loops_body.h"
}  // namespace zk_sine_sse2

ZK_TARGET_AVX2_BEGIN
namespace zk_sine_avx2 {
#include "ZK/core/double_double_steps.h"
ZK_SINE_LANES(4)
inline V select(M m, V a, V b) { return (V)(((M)a & m) | ((M)b & ~m)); }
inline void table_entries(M j, D& s, D& c) {
    const __m256i at = (__m256i)(j * 4);
    s.hi = (V)_mm256_i64gather_pd(kTable, at, 8);
    s.lo = (V)_mm256_i64gather_pd(kTable + 1, at, 8);
    c.hi = (V)_mm256_i64gather_pd(kTable + 2, at, 8);
    c.lo = (V)_mm256_i64gather_pd(kTable + 3, at, 8);
}
#include "ZK/engine/sine_loops_body.h"
}  // namespace zk_sine_avx2
ZK_TARGET_END

ZK_TARGET_AVX512_WIDE_BEGIN
namespace zk_sine_avx512 {
#include "ZK/core/double_double_steps.h"
ZK_SINE_LANES(8)
inline V select(M m, V a, V b) { return (V)(((M)a & m) | ((M)b & ~m)); }
// The masked form, from zeros: GCC 12 warns that the plain one reads an undefined register.
inline void table_entries(M j, D& s, D& c) {
    const __m512i at = (__m512i)(j * 4);
    s.hi = (V)_mm512_mask_i64gather_pd(_mm512_setzero_pd(), 0xFF, at, kTable, 8);
    s.lo = (V)_mm512_mask_i64gather_pd(_mm512_setzero_pd(), 0xFF, at, kTable + 1, 8);
    c.hi = (V)_mm512_mask_i64gather_pd(_mm512_setzero_pd(), 0xFF, at, kTable + 2, 8);
    c.lo = (V)_mm512_mask_i64gather_pd(_mm512_setzero_pd(), 0xFF, at, kTable + 3, 8);
}
#include "ZK/engine/sine_loops_body.h"
}  // namespace zk_sine_avx512
ZK_TARGET_END

namespace {
void plain(const double* x, double* out, int32_t n) {
    for (int32_t i = 0; i < n; ++i) out[i] = zk_sin(x[i]);
}
}  // namespace

zk_sine_loop zk_sine_loop_at(zk_simd level) {
    switch (level) {
        case ZK_SIMD_PLAIN: return plain;
        case ZK_SIMD_SSE2: return zk_sine_sse2::sines;
        case ZK_SIMD_AVX2: return zk_sine_avx2::sines;
        default: return zk_sine_avx512::sines;
    }
}
