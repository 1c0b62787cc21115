/*
 * Reads a tiled frame strip in place and composites parts of its frames. map sets the counts and
 * pointers that draw and pixel rely on; both turn away an unmapped strip or a frame out of range
 * before they ask tile for the 16 pixels behind an index entry. No pixels are copied, so the
 * resource must outlive the strip's use.
 */
#include "ZK/gui/vid.h"

#include <algorithm>
#include <cstring>

#include "ZK/core/error.h"

bool ZK_Vid::map(const void* resource) {
    if (!resource) return false;  // ZK_resource has already said why
    const unsigned char* bytes = static_cast<const unsigned char*>(resource);
    if (std::memcmp(bytes, "ZKVF", 4) != 0) {
        ZK_REPORT("projects/ZK/ZK/Vid", 14, "ZK_Vid::map", "Invalid ZKVF header");
        return false;
    }
    uint32_t w, h, t, f;
    std::memcpy(&w, bytes + 4, 4);
    std::memcpy(&h, bytes + 8, 4);
    std::memcpy(&t, bytes + 12, 4);
    std::memcpy(&f, bytes + 16, 4);
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    tileCount = static_cast<int32_t>(t);
    frameCount = static_cast<int32_t>(f);
    tiles = reinterpret_cast<const ZK_Pix_A32*>(bytes + 20);
    // The index table follows the 20 header bytes and 64 bytes per tile (16 pixels of 4 bytes):
    // with 3 tiles it starts at byte 212.
    indexTable = reinterpret_cast<const uint16_t*>(bytes + 20 + 64 * static_cast<size_t>(t));
    return true;
}

const ZK_Pix_A32* ZK_Vid::tile(int32_t frame, int32_t c, int32_t r) const {
    const int64_t per_frame = static_cast<int64_t>(columns()) * rows();
    // A 10 x 6 frame has 3 columns and 2 rows, so frame 2, column 1, row 1 reads entry 2 * 6 + 3 +
    // 1 = 16.
    const uint16_t n = indexTable[frame * per_frame + static_cast<int64_t>(r) * columns() + c];
    // A number past the stored tiles would read outside the resource: such a tile draws nothing.
    return n < tileCount ? tiles + 16 * static_cast<size_t>(n) : nullptr;
}

void ZK_Vid::draw(int32_t frame, ZK_Pic_Base<ZK_Pix_A32>& dst, int32_t x, int32_t y, const ZK_Rect& rect) const {
    if (!tiles || frame < 0 || frame >= frameCount || !dst.pixels) return;
    const ZK_Rect part = rect.intersect({0, 0, width, height});
    if (part.empty()) return;
    // Offsets from frame to destination coordinates, taken from rect and not from the clipped
    // part, so clipping does not shift the image: x = 10 with rect.left = -2 puts frame column 0
    // at 12.
    const int64_t ox = static_cast<int64_t>(x) - rect.left, oy = static_cast<int64_t>(y) - rect.top;
    for (int32_t r = part.top / 4; r <= (part.bottom - 1) / 4; ++r) {
        const int32_t v0 = std::max(part.top, r * 4), v1 = std::min(part.bottom, r * 4 + 4);
        for (int32_t c = part.left / 4; c <= (part.right - 1) / 4; ++c) {
            const ZK_Pix_A32* t = tile(frame, c, r);
            if (!t) continue;
            const int32_t u0 = std::max(part.left, c * 4), u1 = std::min(part.right, c * 4 + 4);
            for (int32_t v = v0; v < v1; ++v) {
                const int64_t dy = v + oy;
                if (dy < 0 || dy >= dst.height) continue;
                ZK_Pix_A32* row = dst.row(static_cast<int32_t>(dy));
                for (int32_t u = u0; u < u1; ++u) {
                    const int64_t dx = u + ox;
                    if (dx < 0 || dx >= dst.width) continue;
                    zk_blend(row[dx], t[(v & 3) * 4 + (u & 3)]);
                }
            }
        }
    }
}

ZK_Pix_A32 ZK_Vid::pixel(int32_t frame, int32_t x, int32_t y) const {
    if (!tiles || frame < 0 || frame >= frameCount || x < 0 || y < 0 || x >= width || y >= height) return {};
    const ZK_Pix_A32* t = tile(frame, x / 4, y / 4);
    return t ? t[(y & 3) * 4 + (x & 3)] : ZK_Pix_A32{};
}
