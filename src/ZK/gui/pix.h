// ZK_Pix_A32 and the one blending rule that every composition step of the toolkit uses.
#pragma once
#include <cstdint>

// Bytes blue, green, red, alpha in memory order: 0xAARRGGBB read as a little-endian word. The colour
// channels are not premultiplied (resource pixels often carry colour above their alpha).
struct ZK_Pix_A32 {
    uint8_t b = 0, g = 0, r = 0, a = 0;

    static ZK_Pix_A32 from(uint32_t argb) {
        return {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb >> 16),
                static_cast<uint8_t>(argb >> 24)};
    }
    uint32_t argb() const {
        return static_cast<uint32_t>(b) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r) << 16 |
               static_cast<uint32_t>(a) << 24;
    }
    uint8_t& channel(int i) { return i == 0 ? b : i == 1 ? g : i == 2 ? r : a; }
    uint8_t channel(int i) const { return i == 0 ? b : i == 1 ? g : i == 2 ? r : a; }
    bool operator==(const ZK_Pix_A32&) const = default;
};
static_assert(sizeof(ZK_Pix_A32) == 4);

// d.c += (s.c - d.c) * a >> 8 for the colours, then the same for alpha against a itself. The divisor
// is 256, not 255, and the shift rounds toward minus infinity: white over black gives 254.
inline void zk_blend(ZK_Pix_A32& d, ZK_Pix_A32 s) {
    const int a = s.a;
    if (a == 0) return;  // exactly what the formula gives, and the commonest pixel of glyphs and corners
    // On local integers, so the compiler keeps the four channels in registers.
    const int db = d.b, dg = d.g, dr = d.r, da = d.a;
    d.b = static_cast<uint8_t>(db + (((s.b - db) * a) >> 8));
    d.g = static_cast<uint8_t>(dg + (((s.g - dg) * a) >> 8));
    d.r = static_cast<uint8_t>(dr + (((s.r - dr) * a) >> 8));
    d.a = static_cast<uint8_t>(da + (((a - da) * a) >> 8));
}
