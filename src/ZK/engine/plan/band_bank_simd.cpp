// The band bank's kernel compiled once per vector level; the plan calls the one in force.
#include <immintrin.h>
// GCC 12 reports the "undefined" source vectors inside its own AVX-512 intrinsics as uninitialised.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <algorithm>
#include <cstdint>

#include "ZK/engine/plan/band_bank.h"

#pragma GCC push_options
#pragma GCC target("avx2")
namespace zk_avx2 {
#include "ZK/engine/plan/lanes_avx2.h"
#include "ZK/engine/plan/band_bank_kernel.h"
}  // namespace zk_avx2
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512dq,avx512vl,avx2,prefer-vector-width=256")
namespace zk_avx512 {
#include "ZK/engine/plan/lanes_avx512.h"
#include "ZK/engine/plan/band_bank_kernel.h"
}  // namespace zk_avx512
#pragma GCC pop_options

__attribute__((target("avx2"))) void zk_bank_run_avx2(zk_bank_lanes& lanes, const zk_bank_io& io) {
    zk_avx2::bank_run(lanes, io);
}

__attribute__((target("avx512f,avx512bw,avx512dq,avx512vl,avx2,prefer-vector-width=256"))) void zk_bank_run_avx512(zk_bank_lanes& lanes,
                                                                                          const zk_bank_io& io) {
    zk_avx512::bank_run(lanes, io);
}
