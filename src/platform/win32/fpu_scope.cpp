// Windows hosts commonly run with the x87 unit at 53-bit precision (the MSVC runtime's default) and
// often flush subnormals in SSE; the engine's extended-precision arithmetic and its doubles must round
// as on every other build, so each call from the host runs with the defaults and gives the host's
// settings back.
#include "ZK/core/platform.h"

#include <xmmintrin.h>

namespace {
// x87 control word: precision control (11 = 64 bits), rounding control (00 = to nearest).
constexpr uint32_t kX87Precision = 0x0300, kX87Rounding = 0x0C00;
// MXCSR: flush to zero, denormals are zero, rounding control (00 = to nearest).
constexpr uint32_t kSseFlushZero = 0x8000, kSseDenormalsZero = 0x0040, kSseRounding = 0x6000;

uint32_t x87_word() {
    uint16_t w;
    __asm__ volatile("fnstcw %0" : "=m"(w));
    return w;
}
void set_x87_word(uint32_t w) {
    const uint16_t v = static_cast<uint16_t>(w);
    __asm__ volatile("fldcw %0" : : "m"(v));
}
}  // namespace

// Host threads, at the entry of every call into the plug-in.
zk_platform_fpu_scope::zk_platform_fpu_scope() : saved_x87_(x87_word()), saved_sse_(_mm_getcsr()) {
    const uint32_t x87 = (saved_x87_ & ~kX87Rounding) | kX87Precision;
    const uint32_t sse = saved_sse_ & ~(kSseFlushZero | kSseDenormalsZero | kSseRounding);
    changed_ = x87 != saved_x87_ || sse != saved_sse_;
    if (!changed_) return;
    set_x87_word(x87);
    _mm_setcsr(sse);
}

zk_platform_fpu_scope::~zk_platform_fpu_scope() {
    if (!changed_) return;
    set_x87_word(saved_x87_);
    _mm_setcsr(saved_sse_);
}
