#include "ZK/engine/deline_loops.h"

#include <immintrin.h>
// GCC 12 reports the "undefined" source vectors inside its own AVX-512 intrinsics as uninitialised.
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "ZK/core/fixed.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/simd_target.h"

// SSE2: the products on 32-bit words (arith.h), which its vectoriser handles without a signed multiply.
namespace zk_deline_sse2 {
#include "ZK/engine/deline_loops_body.h"

void feed(int32_t* fed, const int32_t* s, int32_t n, int32_t gain, bool first) {
    if (first)
        for (int32_t i = 0; i < n; ++i) fed[i] = zk_mul_shift(s[i], gain, 23);
    else
        for (int32_t i = 0; i < n; ++i) fed[i] = zk_add(fed[i], zk_mul_shift(s[i], gain, 23));
}

template <int32_t Mode>
void out(int32_t* o, const int32_t* s, int32_t n, int32_t gain) {
    for (int32_t i = 0; i < n; ++i) o[i] = zk_combine_as<Mode>(o[i], zk_mul_shift(s[i], gain, 23));
}

// One tap a turn: the plain loops' vectoriser takes a single reversed run, not several.
void taps(int32_t* sum, const int32_t* const* runs, const int32_t* amplitudes, int32_t count, int32_t n, bool first) {
    for (int32_t k = 0; k < count; ++k, first = false) {
        const int32_t* m = runs[k];
        const int32_t a = amplitudes[k];
        if (first)
            for (int32_t i = 0; i < n; ++i) sum[i] = zk_mul_shift(m[-i], a, 31);
        else
            for (int32_t i = 0; i < n; ++i) sum[i] = zk_add(sum[i], zk_mul_shift(m[-i], a, 31));
    }
}
}  // namespace zk_deline_sse2

// AVX2 and AVX-512: the products by hand on 256-bit registers (deline_taps_256.h). AVX-512 compiles
// the same code with its encodings and registers; its 512-bit registers would lower the clock of
// some cores (see simd.cpp).
ZK_TARGET_AVX2_BEGIN
namespace zk_deline_avx2 {
inline int32_t mul_shift(int32_t x, int32_t y, int k) { return zk_low32((static_cast<int64_t>(x) * y) >> k); }
#include "ZK/engine/deline_loops_body.h"

#include "ZK/engine/deline_taps_256.h"
#include "ZK/engine/deline_taps_body.h"
}  // namespace zk_deline_avx2
ZK_TARGET_END

ZK_TARGET_AVX512_BEGIN
namespace zk_deline_avx512 {
inline int32_t mul_shift(int32_t x, int32_t y, int k) { return zk_low32((static_cast<int64_t>(x) * y) >> k); }
#include "ZK/engine/deline_loops_body.h"

#include "ZK/engine/deline_taps_256.h"
#include "ZK/engine/deline_taps_body.h"
}  // namespace zk_deline_avx512
ZK_TARGET_END

// On the processors whose 512-bit multiplies keep the clock (simd.h), everything on 512-bit registers.
ZK_TARGET_AVX512_WIDE_BEGIN
namespace zk_deline_avx512_wide {
inline int32_t mul_shift(int32_t x, int32_t y, int k) { return zk_low32((static_cast<int64_t>(x) * y) >> k); }
#include "ZK/engine/deline_loops_body.h"

#include "ZK/engine/deline_taps_512.h"
#include "ZK/engine/deline_taps_body.h"
}  // namespace zk_deline_avx512_wide
ZK_TARGET_END

namespace {
// Built from addresses only: no code of a wider level runs before the level is known to be there.
#define ZK_DELINE_LOOPS(ns)                                                                               \
    {&ns::taps, &ns::feed, &ns::write_loop,                                                              \
     {&ns::out<ZK_MODE_SET>, &ns::out<ZK_MODE_ADD>, &ns::out<ZK_MODE_SUB>, &ns::out<ZK_MODE_STN>,         \
      &ns::out<ZK_MODE_ADN>, &ns::out<ZK_MODE_SBN>}}
constexpr zk_deline_loops kSse2 = ZK_DELINE_LOOPS(zk_deline_sse2);
constexpr zk_deline_loops kAvx2 = ZK_DELINE_LOOPS(zk_deline_avx2);
constexpr zk_deline_loops kAvx512 = ZK_DELINE_LOOPS(zk_deline_avx512);
constexpr zk_deline_loops kAvx512Wide = ZK_DELINE_LOOPS(zk_deline_avx512_wide);
#undef ZK_DELINE_LOOPS
}  // namespace

const zk_deline_loops& zk_deline_loops_at(zk_simd level) {
    if (level >= ZK_SIMD_AVX512_WIDE) return kAvx512Wide;
    if (level == ZK_SIMD_AVX512) return kAvx512;
    if (level == ZK_SIMD_AVX2) return kAvx2;
    return kSse2;
}
