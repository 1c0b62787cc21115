#include "ZK/engine/gain_loops.h"

#include <immintrin.h>

#include "ZK/engine/arith.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/simd_target.h"

namespace zk_gain_sse2 {
#include "ZK/engine/gain_loops_body.h"
}  // namespace zk_gain_sse2

// By hand on 256-bit registers, also on AVX-512 processors: there it measured as fast as the plain
// loops compiled for 512-bit registers, and faster than them on 256-bit ones.
ZK_TARGET_AVX2_BEGIN
namespace zk_gain_avx2 {
#include "ZK/engine/gain_loops_256.h"
}  // namespace zk_gain_avx2
ZK_TARGET_END

namespace {
// Built from addresses only: no code of a wider level runs before the level is known to be there.
#define ZK_GAIN_MODES(f) {&f<ZK_MODE_SET>, &f<ZK_MODE_ADD>, &f<ZK_MODE_SUB>, &f<ZK_MODE_STN>, &f<ZK_MODE_ADN>, &f<ZK_MODE_SBN>}
constexpr zk_gain_loops kSse2 = {ZK_GAIN_MODES(zk_gain_sse2::saturating), ZK_GAIN_MODES(zk_gain_sse2::narrow),
                                 ZK_GAIN_MODES(zk_gain_sse2::products)};
constexpr zk_gain_loops kAvx2 = {ZK_GAIN_MODES(zk_gain_avx2::saturating), ZK_GAIN_MODES(zk_gain_avx2::narrow),
                                 ZK_GAIN_MODES(zk_gain_avx2::products)};
#undef ZK_GAIN_MODES
}  // namespace

const zk_gain_loops& zk_gain_loops_at(zk_simd level) { return level >= ZK_SIMD_AVX2 ? kAvx2 : kSse2; }
