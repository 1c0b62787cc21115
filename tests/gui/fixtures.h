// Small pictures in the two resource formats, built in code for the GUI tests: the tests map them
// from memory, and the fixture generator writes the same bytes as resources for commands and scripts.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace gui_fixtures {

using Bytes = std::vector<unsigned char>;
using PixelFn = std::function<uint32_t(int x, int y)>;            // 0xAARRGGBB
using FramePixelFn = std::function<uint32_t(int f, int x, int y)>;

inline void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline Bytes zkif(int w, int h, const PixelFn& px) {
    Bytes b{'Z', 'K', 'I', 'F'};
    put32(b, w);
    put32(b, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put32(b, px(x, y));
    return b;
}

// Every distinct 4x4 tile is stored once, in the order first met; pixels past the frame are transparent.
inline Bytes zkvf(int w, int h, int frames, const FramePixelFn& px) {
    const int cols = (w - 1) / 4 + 1, rows = (h - 1) / 4 + 1;
    std::vector<std::vector<uint32_t>> tiles;
    std::map<std::vector<uint32_t>, uint16_t> known;
    std::vector<uint16_t> index;
    for (int f = 0; f < frames; ++f)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                std::vector<uint32_t> t(16);
                for (int v = 0; v < 4; ++v)
                    for (int u = 0; u < 4; ++u) {
                        const int x = c * 4 + u, y = r * 4 + v;
                        t[v * 4 + u] = x < w && y < h ? px(f, x, y) : 0;
                    }
                auto it = known.find(t);
                if (it == known.end()) {
                    it = known.emplace(t, static_cast<uint16_t>(tiles.size())).first;
                    tiles.push_back(t);
                }
                index.push_back(it->second);
            }
    Bytes b{'Z', 'K', 'V', 'F'};
    put32(b, w);
    put32(b, h);
    put32(b, static_cast<uint32_t>(tiles.size()));
    put32(b, frames);
    for (const auto& t : tiles)
        for (uint32_t p : t) put32(b, p);
    for (uint16_t i : index) {
        b.push_back(static_cast<unsigned char>(i));
        b.push_back(static_cast<unsigned char>(i >> 8));
    }
    return b;
}

// The pictures the tests and scripts name as resources.
// tg_p10: 10x10 opaque, red = 20x, green = 20y, blue 7.
inline Bytes p10() { return zkif(10, 10, [](int x, int y) { return 0xFF000007u | uint32_t(20 * x) << 16 | uint32_t(20 * y) << 8; }); }
// tg_solid: 4x4 opaque 0xFF204060.
inline Bytes solid() { return zkif(4, 4, [](int, int) { return 0xFF204060u; }); }
// tg_black: 4x4 opaque black, a background that covers whatever the back buffer held before.
inline Bytes black() { return zkif(4, 4, [](int, int) { return 0xFF000000u; }); }
// tg_half: 6x6 white at alpha 128.
inline Bytes half() { return zkif(6, 6, [](int, int) { return 0x80FFFFFFu; }); }
// tg_butt: 8x8, frame 0 opaque dark red, frame 1 opaque green; the top-left 2x2 corner transparent
// and pixel (7, 7) at alpha 127, so that neither takes presses.
inline Bytes butt() {
    return zkvf(8, 8, 2, [](int f, int x, int y) -> uint32_t {
        if (x < 2 && y < 2) return 0;
        const uint32_t rgb = f ? 0x0000C000u : 0x00800000u;
        return (x == 7 && y == 7 ? 0x7F000000u : 0xFF000000u) | rgb;
    });
}
// tg_knob: 8x8 with 10 frames; frame f opaque with red 20f, green 255 - 20f; pixel (0, 0) transparent.
inline Bytes knob() {
    return zkvf(8, 8, 10, [](int f, int x, int y) -> uint32_t {
        if (x == 0 && y == 0) return 0;
        return 0xFF000000u | uint32_t(20 * f) << 16 | uint32_t(255 - 20 * f) << 8;
    });
}
// tg_pal: 8x4 index picture with two meters keyed blue 255, green 0, segments in red: rows 0-1 hold
// segments 1..8 (column x is segment x + 1), rows 2-3 segments 17..24. Pixel (7, 1) has alpha 128.
inline Bytes pal() {
    return zkif(8, 4, [](int x, int y) -> uint32_t {
        const uint32_t seg = y < 2 ? x + 1 : x + 17;
        return (x == 7 && y == 1 ? 0x80000000u : 0xFF000000u) | seg << 16 | 0xFFu;
    });
}

// tg_dial: 4x4 with 100 frames, frame f opaque with red f: the knob strips' frame count.
inline Bytes dial() {
    return zkvf(4, 4, 100, [](int f, int, int) -> uint32_t { return 0xFF000000u | uint32_t(f) << 16; });
}

struct Named {
    const char* name;
    Bytes (*make)();
};
inline const Named all[] = {{"tg_p10", p10}, {"tg_solid", solid}, {"tg_half", half},
                            {"tg_butt", butt}, {"tg_knob", knob}, {"tg_pal", pal}, {"tg_dial", dial}, {"tg_black", black}};

}  // namespace gui_fixtures
