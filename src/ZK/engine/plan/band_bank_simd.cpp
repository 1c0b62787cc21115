// The band bank's kernel compiled once per vector level; the plan calls the one in force.
#include <immintrin.h>
// GCC 12 reports the "undefined" source vectors inside its own AVX-512 intrinsics as uninitialised.
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <cstdint>

#include "ZK/engine/filters.h"
#include "ZK/engine/plan/band_bank.h"
#include "ZK/engine/simd_target.h"

ZK_TARGET_AVX2_BEGIN
namespace zk_avx2 {
#include "ZK/engine/plan/lanes_avx2.h"
#include "ZK/engine/plan/band_bank_kernel.h"
}  // namespace zk_avx2

void zk_bank_run_avx2(zk_bank_lanes& lanes, const zk_bank_io& io) { zk_avx2::bank_run(lanes, io); }
ZK_TARGET_END

ZK_TARGET_AVX512_BEGIN
namespace zk_avx512 {
#include "ZK/engine/plan/lanes_avx512.h"
#include "ZK/engine/plan/band_bank_kernel.h"
}  // namespace zk_avx512

void zk_bank_run_avx512(zk_bank_lanes& lanes, const zk_bank_io& io) { zk_avx512::bank_run(lanes, io); }
ZK_TARGET_END

ZK_TARGET_AVX512_WIDE_BEGIN
namespace zk_avx512_wide {
#include "ZK/engine/plan/lanes_avx512_wide.h"
#include "ZK/engine/plan/band_bank_kernel.h"
}  // namespace zk_avx512_wide

void zk_bank_run_avx512_wide(zk_bank_lanes& lanes, const zk_bank_io& io) { zk_avx512_wide::bank_run(lanes, io); }
ZK_TARGET_END
