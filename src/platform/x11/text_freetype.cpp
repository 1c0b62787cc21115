// Text rendering with FreeType, by the rules the widget has always followed: the text is drawn over
// black in its colour, centred, left- or right-aligned by "horz" and vertically centred on one line,
// clipped to the widget; then every non-black pixel is made opaque.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "ZK/core/error.h"
#include "platform/common/resource_span.h"
#include "zk_text_layer.h"

namespace {
// The face used until a font has been created, as a device context starts with its default font.
constexpr int32_t default_size = 12;

// FreeType's library and faces are shared by every text widget; one lock serialises their use.
struct Fonts {
    std::mutex lock;
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    bool tried = false;

    FT_Face load(const char* resource) {
        const unsigned char* bytes;
        size_t length;
        FT_Face face = nullptr;
        if (!zk_platform_resource_span(resource, bytes, length) ||
            FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(length), 0, &face) != 0) {
            ZK_REPORT("platform/x11/text_freetype", __LINE__, "ZK_Wid_Text::render", resource);
            return nullptr;
        }
        return face;
    }
    // Called with the lock held.
    FT_Face face(bool wantBold) {
        if (!tried) {
            tried = true;
            if (FT_Init_FreeType(&library) == 0) {
                regular = load("dejavu_sans");
                bold = load("dejavu_sans_bold");
            }
        }
        return wantBold && bold ? bold : regular;
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}
}  // namespace

void ZK_Wid_Text_FreeType::fontChanged() {
    // A font is made only from a name and a non-zero size; otherwise the previous one stays.
    if (!hasFont || font.empty() || size == 0) return;
    fontCreated_ = true;
    fontSize_ = std::min(std::abs(size), 512);
    fontBold_ = bold;
}

void ZK_Wid_Text_FreeType::render() {
    if (!beginRender()) return;
    Fonts& f = fonts();
    std::lock_guard lock(f.lock);
    FT_Face face = f.face(fontCreated_ && fontBold_);
    if (face && pic.pixels && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(fontCreated_ ? fontSize_ : default_size)) == 0) {
        // Width of the line first, for the alignment.
        int64_t advance = 0;
        for (unsigned char c : text)
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) advance += face->glyph->advance.x >> 6;
        const int64_t ascender = face->size->metrics.ascender >> 6;
        const int64_t lineHeight = ascender - (face->size->metrics.descender >> 6);
        int64_t penX = horz == 0 ? (width - advance) / 2 : horz > 0 ? width - advance : 0;
        const int64_t baseline = (height - lineHeight) / 2 + ascender;
        // GDI colour 0x00BBGGRR.
        const uint32_t c = static_cast<uint32_t>(color);
        const int red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
        for (unsigned char ch : text) {
            if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            const int64_t ox = penX + g->bitmap_left, oy = baseline - g->bitmap_top;
            for (unsigned int by = 0; by < bm.rows; ++by) {
                const int64_t y = oy + by;
                if (y < 0 || y >= pic.height) continue;
                const unsigned char* src = bm.buffer + static_cast<int64_t>(by) * bm.pitch;
                ZK_Pix_A32* row = pic.row(static_cast<int32_t>(y));
                for (unsigned int bx = 0; bx < bm.width; ++bx) {
                    const int64_t x = ox + bx;
                    if (x < 0 || x >= pic.width || src[bx] == 0) continue;
                    // Over black, so the coverage scales the colour; overlapping glyphs keep the brighter.
                    const int a = src[bx];
                    ZK_Pix_A32& p = row[x];
                    p.r = static_cast<uint8_t>(std::max<int>(p.r, red * a / 255));
                    p.g = static_cast<uint8_t>(std::max<int>(p.g, green * a / 255));
                    p.b = static_cast<uint8_t>(std::max<int>(p.b, blue * a / 255));
                }
            }
            penX += g->advance.x >> 6;
        }
    }
    endRender();
}
