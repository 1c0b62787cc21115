// Compiles the functions between a ZK_TARGET_*_BEGIN and ZK_TARGET_END for a wider vector level than
// the build's, as the dispatch by the processor's level needs: GCC's target pragma, or clang's
// attribute pragma where the compiler is clang (the fuzz build), which has no target pragma.
#pragma once

#if defined(__clang__)
#define ZK_TARGET_AVX2_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define ZK_TARGET_AVX512_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx512f,avx512bw,avx512dq,avx512vl,avx2\"))), apply_to = function)")
#define ZK_TARGET_AVX512_WIDE_BEGIN ZK_TARGET_AVX512_BEGIN
#define ZK_TARGET_END _Pragma("clang attribute pop")
#else
#define ZK_TARGET_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define ZK_TARGET_AVX512_BEGIN \
    _Pragma("GCC push_options") _Pragma("GCC target(\"avx512f,avx512bw,avx512dq,avx512vl,avx2,prefer-vector-width=256\")")
#define ZK_TARGET_AVX512_WIDE_BEGIN \
    _Pragma("GCC push_options") _Pragma("GCC target(\"avx512f,avx512bw,avx512dq,avx512vl,avx2,prefer-vector-width=512\")")
#define ZK_TARGET_END _Pragma("GCC pop_options")
#endif
