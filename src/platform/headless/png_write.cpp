/*
 * Writes a picture through libpng, one RGBA row at a time, reporting failure as false.
 */
#include "platform/headless/png_write.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool zk_write_png(const ZK_Pic_Base<ZK_Pix_A32>& pic, const char* path) {
    if (!pic.pixels || pic.width <= 0 || pic.height <= 0) return false;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Built before setjmp, so a jump out of libpng does not skip its destructor.
    std::vector<unsigned char> row(static_cast<size_t>(pic.width) * 4);
    bool ok = false;
    // A libpng error jumps back here with a nonzero value, which skips the block and goes on to
    // the clean-up. ok becomes true only after the last writing call, so it is still false after
    // such a jump.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(pic.width), static_cast<png_uint_32>(pic.height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t y = 0; y < pic.height; ++y) {
            const ZK_Pix_A32* p = pic.row(y);
            for (int32_t x = 0; x < pic.width; ++x) {
                row[4 * x] = p[x].r;
                row[4 * x + 1] = p[x].g;
                row[4 * x + 2] = p[x].b;
                row[4 * x + 3] = p[x].a;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    // Reached on success and failure alike; either structure may be null if its creation failed.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(f) == 0 && ok;
}
