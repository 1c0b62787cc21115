#include "ZK/gui/pic_base.h"

#include <algorithm>
#include <cstring>

#include "ZK/core/error.h"

template <class TPix>
void ZK_Pic_Base<TPix>::resize(int32_t w, int32_t h) {
    w = w < 0 ? 0 : w;
    h = h < 0 ? 0 : h;
    size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    owned_.reset(n ? new TPix[n] : nullptr);
    pixels = owned_.get();
    width = w;
    height = h;
}

template <class TPix>
bool ZK_Pic_Base<TPix>::map(const void* resource) {
    if (!resource) return false;  // ZK_resource has already said why
    const unsigned char* bytes = static_cast<const unsigned char*>(resource);
    if (std::memcmp(bytes, "ZKIF", 4) != 0) {
        ZK_REPORT("projects/ZK/ZK/Pic/Base", 21, "ZK_Pic_Base<TPix>::map", "Invalid ZKIF header");
        return false;
    }
    uint32_t w, h;
    std::memcpy(&w, bytes + 4, 4);
    std::memcpy(&h, bytes + 8, 4);
    owned_.reset();
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    // Mapped pixels are read only by the toolkit; the cast only lets one type serve both kinds.
    pixels = reinterpret_cast<TPix*>(const_cast<unsigned char*>(bytes + 12));
    return true;
}

template class ZK_Pic_Base<ZK_Pix_A32>;

namespace {
int32_t wrap(int64_t v, int32_t n) {
    int64_t m = v % n;
    return static_cast<int32_t>(m < 0 ? m + n : m);
}
}  // namespace

void zk_draw(const ZK_Pic_Base<ZK_Pix_A32>& src, ZK_Pic_Base<ZK_Pix_A32>& dst, int32_t x, int32_t y, const ZK_Rect& rect) {
    if (!src.pixels || !dst.pixels || src.width <= 0 || src.height <= 0 || rect.empty()) return;
    // Clip the rectangle to what lands inside the destination, in 64 bits so no sum overflows.
    int64_t u0 = rect.left, u1 = rect.right, v0 = rect.top, v1 = rect.bottom;
    int64_t dx = static_cast<int64_t>(x) - rect.left, dy = static_cast<int64_t>(y) - rect.top;
    u0 = std::max<int64_t>(u0, -dx);
    v0 = std::max<int64_t>(v0, -dy);
    u1 = std::min<int64_t>(u1, dst.width - dx);
    v1 = std::min<int64_t>(v1, dst.height - dy);
    if (u0 >= u1 || v0 >= v1) return;
    const int32_t start_u = wrap(u0, src.width);
    const int64_t count = u1 - u0;
    for (int64_t v = v0; v < v1; ++v) {
        const ZK_Pix_A32* s = src.row(wrap(v, src.height));
        ZK_Pix_A32* d = dst.row(static_cast<int32_t>(v + dy)) + (u0 + dx);
        // Runs of the source row up to its end, then again from its start: no test per pixel.
        int64_t done = 0;
        int32_t su = start_u;
        while (done < count) {
            const int64_t run = std::min<int64_t>(count - done, src.width - su);
            const ZK_Pix_A32* sp = s + su;
            for (int64_t i = 0; i < run; ++i) zk_blend(d[i], sp[i]);
            d += run;
            done += run;
            su = 0;
        }
    }
}
