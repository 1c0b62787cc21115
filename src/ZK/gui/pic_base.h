// ZK_Pic_Base<TPix>: a picture of width x height pixels, rows top to bottom without gaps. Its pixels are
// either owned (resize) or mapped straight into a "ZKIF" resource, which is never copied or freed.
#pragma once
#include <cstdint>
#include <memory>

#include "ZK/gui/pix.h"
#include "ZK/gui/rect.h"

template <class TPix>
class ZK_Pic_Base {
public:
    int32_t width = 0;
    int32_t height = 0;
    TPix* pixels = nullptr;  // none while the picture is empty

    ZK_Pic_Base() = default;
    ZK_Pic_Base(const ZK_Pic_Base&) = delete;
    ZK_Pic_Base& operator=(const ZK_Pic_Base&) = delete;
    virtual ~ZK_Pic_Base() = default;

    // Owned storage of the new size; the contents are undefined. Negative sizes count as 0.
    virtual void resize(int32_t w, int32_t h);
    // Points the picture into a ZKIF resource; a wrong magic is reported and leaves it unchanged.
    bool map(const void* resource);

    TPix* row(int32_t y) const { return pixels + static_cast<intptr_t>(y) * width; }
    TPix& at(int32_t x, int32_t y) const { return row(y)[x]; }

protected:
    // For platform layers that keep the pixels elsewhere (a DIB section): adopt their storage.
    void adopt(TPix* storage, int32_t w, int32_t h) {
        owned_.reset();
        pixels = storage;
        width = w;
        height = h;
    }

private:
    std::unique_ptr<TPix[]> owned_;
};

// Composites the part of src inside rect (source coordinates, wrapping around the picture's size) into
// dst so that the rectangle's top-left lands on (x, y). Pixels outside dst are not written.
void zk_draw(const ZK_Pic_Base<ZK_Pix_A32>& src, ZK_Pic_Base<ZK_Pix_A32>& dst, int32_t x, int32_t y, const ZK_Rect& rect);
