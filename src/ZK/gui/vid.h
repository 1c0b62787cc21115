// ZK_Vid: a frame strip mapped from a "ZKVF" resource. Frames of W x H pixels are stored as shared 4x4
// tiles; an index table of uint16 tile numbers, frame after frame, row by row, says which tile sits where.
#pragma once
#include <cstdint>

#include "ZK/gui/pic_base.h"

class ZK_Vid {
public:
    int32_t tileCount = 0;   // T
    int32_t frameCount = 0;  // F
    int32_t width = 0;       // W
    int32_t height = 0;      // H
    const ZK_Pix_A32* tiles = nullptr;
    const uint16_t* indexTable = nullptr;

    // Takes the fields from the resource; a wrong magic is reported and leaves the strip unchanged.
    bool map(const void* resource);

    int32_t columns() const { return (width - 1) / 4 + 1; }  // tile columns per frame
    int32_t rows() const { return (height - 1) / 4 + 1; }    // tile rows per frame

    // Composites the part of the frame inside rect (frame coordinates, no wrapping) with its top-left
    // at (x, y). Only frames 0..F-1 and the part of rect inside the frame are drawn.
    void draw(int32_t frame, ZK_Pic_Base<ZK_Pix_A32>& dst, int32_t x, int32_t y, const ZK_Rect& rect) const;
    // The pixel at (x, y) of a frame; transparent outside the frame or the strip.
    ZK_Pix_A32 pixel(int32_t frame, int32_t x, int32_t y) const;

private:
    // The tile at tile position (c, r) of a frame, or none for a number outside the stored tiles.
    const ZK_Pix_A32* tile(int32_t frame, int32_t c, int32_t r) const;
};
