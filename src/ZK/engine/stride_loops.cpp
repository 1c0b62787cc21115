#include "ZK/engine/stride_loops.h"

#include <immintrin.h>

#include <cstddef>

#include "ZK/engine/effect.h"
#include "ZK/engine/simd_target.h"

namespace zk_stride_plain {

template <int32_t Mode>
void gather(int32_t* out, const int32_t* in, int32_t n, int32_t stride) {
    for (int32_t j = 0; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], in[static_cast<size_t>(j) * static_cast<size_t>(stride)]);
}

}  // namespace zk_stride_plain

ZK_TARGET_AVX2_BEGIN
namespace zk_stride_avx2 {
#include "ZK/engine/combine_256_body.h"

// Eight samples a gather, at offsets 0, s, ..., 7s from in + j * s. The offsets are
// int32 and fit: a whole turn means n >= 8, and (n - 1) * s indexes an input of int32 length.
template <int32_t Mode>
void gather(int32_t* out, const int32_t* in, int32_t n, int32_t stride) {
    const v256 offsets = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(stride));
    int32_t j = 0;
    for (; j + 8 <= n; j += 8) {
        v256* o = reinterpret_cast<v256*>(out + j);
        const v256 v = _mm256_i32gather_epi32(in + static_cast<size_t>(j) * static_cast<size_t>(stride), offsets, 4);
        const v256 old = Mode == ZK_MODE_SET || Mode == ZK_MODE_STN ? v : _mm256_loadu_si256(o);
        _mm256_storeu_si256(o, combine<Mode>(old, v));
    }
    zk_stride_plain::gather<Mode>(out + j, in + static_cast<size_t>(j) * static_cast<size_t>(stride), n - j, stride);
}

}  // namespace zk_stride_avx2
ZK_TARGET_END

namespace {
// Built from addresses only: no code of a wider level runs before the level is known to be there.
#define ZK_STRIDE_MODES(f) {&f<ZK_MODE_SET>, &f<ZK_MODE_ADD>, &f<ZK_MODE_SUB>, &f<ZK_MODE_STN>, &f<ZK_MODE_ADN>, &f<ZK_MODE_SBN>}
constexpr zk_stride_loops kPlain = {ZK_STRIDE_MODES(zk_stride_plain::gather)};
constexpr zk_stride_loops kAvx2 = {ZK_STRIDE_MODES(zk_stride_avx2::gather)};
#undef ZK_STRIDE_MODES
}  // namespace

const zk_stride_loops& zk_stride_loops_at(zk_simd level) { return level >= ZK_SIMD_AVX2 ? kAvx2 : kPlain; }
