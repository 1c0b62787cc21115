/*
 * Serialises canvases into byte vectors and writes such vectors to disk. The single-picture
 * encoder emits a tag, the size and then the raw pixels, while the strip encoder cuts each frame
 * into 4x4 tiles, stores equal tiles once and refers to them by 16-bit numbers. Both build the
 * whole file in memory before write_file opens it, so an encoding error leaves the disk untouched.
 */
#include "picture_files.h"

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace art {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put_pixel(std::vector<uint8_t>& out, const Pix8& p) { out.insert(out.end(), {p.b, p.g, p.r, p.a}); }

using Tile = std::array<uint8_t, 64>;

}  // namespace

std::vector<uint8_t> encode_zkif(const Canvas& picture) {
    std::vector<uint8_t> out{'Z', 'K', 'I', 'F'};
    put32(out, static_cast<uint32_t>(picture.width()));
    put32(out, static_cast<uint32_t>(picture.height()));
    for (const Pix8& p : picture.pixels8()) put_pixel(out, p);
    return out;
}

std::vector<uint8_t> encode_zkvf(const std::vector<Canvas>& frames) {
    if (frames.empty()) throw std::runtime_error("a strip needs frames");
    const int w = frames[0].width(), h = frames[0].height();
    // Rounds up so that a partial tile still counts: a width of 10 gives 9 / 4 + 1 = 3 columns, a
    // width of 8 gives 2.
    const int cols = (w - 1) / 4 + 1, rows = (h - 1) / 4 + 1;
    std::map<Tile, uint16_t> numbers;
    std::vector<const Tile*> order;
    std::vector<uint16_t> index;
    for (const Canvas& frame : frames) {
        if (frame.width() != w || frame.height() != h) throw std::runtime_error("frames differ in size");
        const std::vector<Pix8> px = frame.pixels8();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                Tile tile{};  // the part beyond the frame's edge stays transparent
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) {
                        int fx = c * 4 + x, fy = r * 4 + y;
                        if (fx >= w || fy >= h) continue;
                        const Pix8& p = px[static_cast<size_t>(fy) * w + fx];
                        uint8_t* t = &tile[static_cast<size_t>(y) * 16 + x * 4];
                        t[0] = p.b, t[1] = p.g, t[2] = p.r, t[3] = p.a;
                    }
                // At 65536 tiles the numbers 0 to 65535 are used up, and the next cast would wrap
                // to 0. A tile already known still passes.
                if (order.size() > 0xFFFF && !numbers.count(tile))
                    throw std::runtime_error("too many tiles for 16-bit indexes");
                auto [it, fresh] = numbers.try_emplace(tile, static_cast<uint16_t>(order.size()));
                // Map nodes keep their address when other keys are inserted, so the pointer stays
                // valid.
                if (fresh) order.push_back(&it->first);
                index.push_back(it->second);
            }
    }
    std::vector<uint8_t> out{'Z', 'K', 'V', 'F'};
    put32(out, static_cast<uint32_t>(w));
    put32(out, static_cast<uint32_t>(h));
    put32(out, static_cast<uint32_t>(order.size()));
    put32(out, static_cast<uint32_t>(frames.size()));
    for (const Tile* t : order) out.insert(out.end(), t->begin(), t->end());
    for (uint16_t i : index) out.insert(out.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)});
    return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first in the expression so the file is closed even after a short write; fclose
    // can also report a failed flush.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace art
