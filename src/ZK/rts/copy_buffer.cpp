// Sample conversion between device channels. Every sample passes through a left-aligned 32-bit
// integer v and a real x in -1..1; integers go through v alone (so integer copies are exact), floats
// through x. 64-bit floats follow the 32-bit float rules.
#include <cstring>

#include "ZK/core/fixed.h"
#include "ZK/rts/rts.h"

std::atomic<bool> ZK_Rts::copyFailed{false};

namespace {
constexpr long double full_scale = 2147483647.0L;

// How one side lies in memory, decoded once per call.
struct Layout {
    uint32_t stride;
    int bytes;   // integer container: 1 to 4
    int shift;   // 32 - significant bits: left-aligns a sample in 32 bits
    bool real;
    bool wide;   // a 64-bit float

    explicit Layout(uint32_t format)
        : stride(zk_rts_stride(format)), real(zk_rts_is_float(format)), wide(real && zk_rts_bits(format) == 64) {
        // A malformed code still names something harmless: a container of 1 to 4 bytes, a shift of 0 to 31.
        const uint32_t bits = zk_rts_bits(format);
        const uint32_t size = (bits + zk_rts_padding(format)) / 8;
        bytes = size < 1 ? 1 : size > 4 ? 4 : static_cast<int>(size);
        shift = bits >= 32 ? 0 : bits == 0 ? 31 : 32 - static_cast<int>(bits);
    }
};

// A value in -1..1; NaN passes as it is (its integer is then the truncating conversion's).
template <class T> T limit(T x) {
    if (x > T(1)) return T(1);
    if (x < T(-1)) return T(-1);
    return x;
}

int32_t read_int(const unsigned char* p, int bytes) {
    uint32_t u = 0;
    for (int i = 0; i < bytes; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
    // Sign-extend from the container's top byte (for 3 bytes: two unsigned, the top one signed).
    const int unused = 32 - 8 * bytes;
    return zk_wrap(u << unused) >> unused;
}

void write_int(unsigned char* p, int bytes, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}
}  // namespace

ZK_result ZK_Rts::copyBuffer(Chan* dst, Chan* src) {
    if (copyFailed.load(std::memory_order_relaxed)) return nullptr;
    if (!dst || !src || dst->length != src->length) {
        copyFailed.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    if (!dst->buffer || !src->buffer) return nullptr;
    const Layout in(src->format), out(dst->format);
    const auto* s = static_cast<const unsigned char*>(src->buffer);
    auto* d = static_cast<unsigned char*>(dst->buffer);
    for (int32_t i = 0; i < src->length; ++i, s += in.stride, d += out.stride) {
        int32_t v;
        long double x;
        if (in.real) {
            if (in.wide) {
                double f;
                std::memcpy(&f, s, sizeof f);
                x = limit(f);
            } else {
                float f;
                std::memcpy(&f, s, sizeof f);
                x = limit(f);
            }
            v = zk_trunc_i32(x * full_scale);
        } else {
            v = zk_shl(read_int(s, in.bytes), in.shift);
            x = limit(v / full_scale);
        }
        if (out.real) {
            if (out.wide) {
                const double f = static_cast<double>(x);
                std::memcpy(d, &f, sizeof f);
            } else {
                const float f = static_cast<float>(x);
                std::memcpy(d, &f, sizeof f);
            }
        } else {
            write_int(d, out.bytes, v >> out.shift);
        }
    }
    return ZK_OK;
}
