// A minimal reader of the two picture formats, written apart from the generator so that the
// artwork's checks do not trust the code that wrote it. Reads the resources embedded in the test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/x11/embedded_resources.h"

namespace artcheck {

struct Bytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

inline Bytes resource(const std::string& name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (const zk_embedded_resource* r = zk_embedded_resources; r->name; ++r)
        if (upper == r->name) return {r->begin, static_cast<size_t>(r->end - r->begin)};
    return {};
}

inline uint32_t u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// 0xAARRGGBB, as the pixels read as little-endian words.
using Pixel = uint32_t;
inline int alpha(Pixel p) { return static_cast<int>(p >> 24); }
inline int red(Pixel p) { return static_cast<int>(p >> 16 & 0xFF); }
inline int green(Pixel p) { return static_cast<int>(p >> 8 & 0xFF); }
inline int blue(Pixel p) { return static_cast<int>(p & 0xFF); }

struct Picture {
    bool ok = false;
    uint32_t width = 0, height = 0;
    const unsigned char* pixels = nullptr;
    Pixel at(uint32_t x, uint32_t y) const { return u32(pixels + 4 * (static_cast<size_t>(y) * width + x)); }
};

// A "ZKIF" resource: magic, width, height, then exactly width*height pixels.
inline Picture read_picture(Bytes b) {
    Picture p;
    if (b.size < 12 || std::memcmp(b.data, "ZKIF", 4) != 0) return p;
    p.width = u32(b.data + 4), p.height = u32(b.data + 8);
    p.ok = b.size == 12 + 4ull * p.width * p.height;
    p.pixels = b.data + 12;
    return p;
}

struct Strip {
    bool ok = false;
    uint32_t width = 0, height = 0, tiles = 0, frames = 0, columns = 0, rows = 0;
    const unsigned char* tile_data = nullptr;
    const unsigned char* index = nullptr;
    uint32_t entry(uint32_t f, uint32_t r, uint32_t c) const {
        const unsigned char* e = index + 2 * (static_cast<size_t>(f) * columns * rows + r * columns + c);
        return e[0] | e[1] << 8;
    }
    Pixel at(uint32_t f, uint32_t x, uint32_t y) const {
        return u32(tile_data + 64 * static_cast<size_t>(entry(f, y / 4, x / 4)) + 16 * (y % 4) + 4 * (x % 4));
    }
};

// A "ZKVF" resource: magic, W, H, T, F, T tiles of 64 bytes, then F*C*R 16-bit tile numbers.
inline Strip read_strip(Bytes b) {
    Strip s;
    if (b.size < 20 || std::memcmp(b.data, "ZKVF", 4) != 0) return s;
    s.width = u32(b.data + 4), s.height = u32(b.data + 8), s.tiles = u32(b.data + 12), s.frames = u32(b.data + 16);
    s.columns = (s.width - 1) / 4 + 1, s.rows = (s.height - 1) / 4 + 1;
    s.tile_data = b.data + 20;
    s.index = s.tile_data + 64ull * s.tiles;
    s.ok = b.size == 20 + 64ull * s.tiles + 2ull * s.frames * s.columns * s.rows;
    return s;
}

}  // namespace artcheck
