#include "ZK/engine/simd.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kNames[] = {"plain", "sse2", "avx2", "avx512", "avx512wide"};

// The highest level this processor and system can run.
zk_simd runnable() {
    // libgcc's check also asks the system (XGETBV) whether it saves the wider registers, and works
    // in the mingw builds, which have no ifunc.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2"))
        return ZK_SIMD_AVX512_WIDE;
    if (__builtin_cpu_supports("avx2")) return ZK_SIMD_AVX2;
    return ZK_SIMD_SSE2;
}

// The level taken by default. Intel's first AVX-512 cores (Skylake-SP) lower the whole core's clock
// for milliseconds after 512-bit multiplies, which made the render 30 % slower there; AMD's (Zen 4
// on, which split them over their 256-bit units or have full-width ones) keep their clock. Only
// AMD's take the 512-bit registers by default: simple, and never worse than before on any other.
zk_simd chosen(zk_simd runnable) {
    if (runnable == ZK_SIMD_AVX512_WIDE && !__builtin_cpu_is("amd")) return ZK_SIMD_AVX512;
    return runnable;
}

// The level asked for by the environment, or the default one.
zk_simd initial(zk_simd runnable, zk_simd chosen) {
    const char* asked = std::getenv("KORVESSA_SIMD");
    if (asked)
        for (int32_t l = ZK_SIMD_PLAIN; l <= ZK_SIMD_AVX512_WIDE; ++l)
            if (std::strcmp(asked, kNames[l]) == 0 && l <= runnable) return static_cast<zk_simd>(l);
    return chosen;
}

struct state {
    zk_simd runnable = ::runnable();
    zk_simd supported = chosen(runnable);
    std::atomic<int32_t> level{initial(runnable, supported)};
};

state& the() {
    static state s;
    return s;
}

}  // namespace

zk_simd zk_simd_supported() { return the().supported; }

zk_simd zk_simd_runnable() { return the().runnable; }

zk_simd zk_simd_level() { return static_cast<zk_simd>(the().level.load(std::memory_order_relaxed)); }

bool zk_simd_force(zk_simd level) {
    if (level < ZK_SIMD_PLAIN || level > the().runnable) return false;
    the().level.store(level, std::memory_order_relaxed);
    return true;
}

const char* zk_simd_name(zk_simd level) {
    return level >= ZK_SIMD_PLAIN && level <= ZK_SIMD_AVX512_WIDE ? kNames[level] : "plain";
}
