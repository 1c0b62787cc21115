// Which vector instructions the engine's kernels may use: the best the processor and the operating
// system support, found once, or a lower level forced by a test, a benchmark or KORVESSA_SIMD.
// Every level computes the same bits; they differ only in speed.
#pragma once
#include <cstdint>

enum zk_simd : int32_t {
    ZK_SIMD_PLAIN,   // no execution plan: every effect runs on its own, as written
    ZK_SIMD_SSE2,    // the plan's kernels on SSE2, which every x86 processor we run on has
    ZK_SIMD_AVX2,
    ZK_SIMD_AVX512,  // AVX-512 F, BW, DQ and VL, the kernels on 256-bit registers
    // The same instructions, the kernels that gain from them on 512-bit registers: chosen on
    // processors known to run 512-bit multiplies at full clock (see simd.cpp).
    ZK_SIMD_AVX512_WIDE,
};

// The level this processor and system take by default, the best they support (never PLAIN), but
// avx512 where avx512wide is not known to pay.
zk_simd zk_simd_supported();
// The highest level they can run: avx512wide wherever AVX-512 is, so that tests cover its kernels on
// every AVX-512 processor.
zk_simd zk_simd_runnable();
// The level in force: the default one, or what KORVESSA_SIMD ("plain", "sse2", "avx2", "avx512",
// "avx512wide") or zk_simd_force chose up to the runnable one. Any thread; read at the start of every
// pass.
zk_simd zk_simd_level();
// Forces a level for the whole process (tests and benchmarks, between passes); a level above the
// runnable one is refused (false) and changes nothing.
bool zk_simd_force(zk_simd level);
// The level's name as KORVESSA_SIMD spells it.
const char* zk_simd_name(zk_simd level);
