// The double-double steps are templates defined for the build's own level; instantiated for these
// vectors they are inlined into the wider levels' functions (flattened below), so the note GCC
// gives about passing wide vectors to them out of line does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "ZK/engine/sine_loops.h"

#include <cstdint>

#include "ZK/core/double_double.h"
#include "ZK/core/zk_math.h"
#include "ZK/core/zk_math_tables.h"
#include "ZK/core/zk_sin_quick.h"
#include "ZK/engine/simd_target.h"

namespace zk_sine_sse2 {
constexpr int kLanes = 2;
#include "ZK/engine/sine_loops_body.h"
}  // namespace zk_sine_sse2

ZK_TARGET_AVX2_BEGIN
namespace zk_sine_avx2 {
constexpr int kLanes = 4;
#include "ZK/engine/sine_loops_body.h"
}  // namespace zk_sine_avx2
ZK_TARGET_END

ZK_TARGET_AVX512_WIDE_BEGIN
namespace zk_sine_avx512 {
constexpr int kLanes = 8;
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
