/*
 * Renders text lines to coverage masks with FreeType and composites them onto a canvas. The
 * library handle and two faces are shared globals, so load_fonts must run before any rendering and
 * unload_fonts after the last. engrave renders trial masks through render_line until the measured
 * ink fits, then draws those same masks, a shadow layer before the ink.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {
namespace {

FT_Library library = nullptr;
FT_Face faces[2] = {};

FT_Face face_of(Face f) { return faces[static_cast<int>(f)]; }

}  // namespace

void load_fonts(const std::string& directory) {
    if (FT_Init_FreeType(&library)) throw std::runtime_error("cannot start FreeType");
    // The order must match the Face enumerators, whose values index the faces array.
    const char* files[2] = {"DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        std::string path = directory + "/" + files[i];
        if (FT_New_Face(library, path.c_str(), 0, &faces[i])) throw std::runtime_error("cannot open font " + path);
    }
}

void unload_fonts() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces it owns.
    for (FT_Face& f : faces)
        if (f) FT_Done_Face(f), f = nullptr;
    if (library) FT_Done_FreeType(library), library = nullptr;
}

Mask render_line(Face which, int pixel_height, float condense, float slant, float tracking, const std::string& text) {
    FT_Face face = face_of(which);
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::lround(pixel_height * condense)), static_cast<FT_UInt>(pixel_height));
    // The matrix is 16.16 fixed point, where 0x10000 is 1.0; a slant of 0.25 becomes 16384.
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(slant * 0x10000)), 0, 0x10000};
    FT_Set_Transform(face, slant != 0.0f ? &shear : nullptr, nullptr);

    Mask m;
    m.height = pixel_height * 2;
    m.width = static_cast<int>(text.size()) * (pixel_height + static_cast<int>(std::ceil(std::fabs(tracking))) + 2) + pixel_height;
    m.coverage.assign(static_cast<size_t>(m.width) * m.height, 0.0f);
    const int baseline = pixel_height * 3 / 2;
    float pen = static_cast<float>(pixel_height) / 2;
    for (unsigned char c : text) {
        // Each byte is taken as one character code, so multi-byte UTF-8 is not decoded. A failed
        // glyph is skipped without moving the pen.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) continue;
        const FT_GlyphSlot g = face->glyph;
        const int ox = static_cast<int>(std::lround(pen)) + g->bitmap_left, oy = baseline - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                int x = ox + static_cast<int>(col), y = oy + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
                float v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f;
                float& dst = m.coverage[static_cast<size_t>(y) * m.width + x];
                dst = std::min(1.0f, dst + v);
            }
        // Advances are in 1/64 pixel: 640 moves the pen 10 pixels, plus tracking.
        pen += g->advance.x / 64.0f + tracking;
    }
    // The bounds start inverted so the first inked pixel sets them.
    m.ink_left = m.width, m.ink_top = m.height;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.at(x, y) > 0.02f) {
                m.ink_left = std::min(m.ink_left, x), m.ink_right = std::max(m.ink_right, x + 1);
                m.ink_top = std::min(m.ink_top, y), m.ink_bottom = std::max(m.ink_bottom, y + 1);
            }
    // A line without ink gets zero bounds and so measures 0 by 0.
    if (m.ink_right == 0) m.ink_left = m.ink_top = 0;
    return m;
}

void engrave(Canvas& canvas, const std::vector<std::string>& lines, const Lettering& style) {
    const float squeezes[] = {1.0f, 0.92f, 0.84f, 0.76f, 0.68f};
    std::vector<Mask> chosen;
    // All squeezes are tried at one height before the next smaller one, so height 12 at 0.68 wins
    // over height 11 at 1.0.
    for (int px = style.max_height; px >= 5 && chosen.empty(); --px)
        for (float squeeze : squeezes) {
            std::vector<Mask> masks;
            // Starting at minus one gap cancels the extra one: two 8-pixel lines with gap 1 give
            // -1 + 9 + 9 = 17.
            int total = -style.line_gap, widest = 0;
            for (const std::string& line : lines) {
                masks.push_back(render_line(style.face, px, squeeze, 0.0f, style.tracking, line));
                total += masks.back().ink_bottom - masks.back().ink_top + style.line_gap;
                widest = std::max(widest, masks.back().ink_right - masks.back().ink_left);
            }
            // Narrow pictures (the digits) let the shadow fall off their right edge.
            const int room = canvas.width() < 8 ? canvas.width() : canvas.width() - 1;
            // The spare row holds the shadow, which is drawn one pixel lower.
            if (widest <= room && total <= canvas.height() - 1) {
                chosen = std::move(masks);
                break;
            }
        }
    if (chosen.empty()) throw std::runtime_error("lettering does not fit: " + lines.front());

    int total = -style.line_gap;
    for (const Mask& m : chosen) total += m.ink_bottom - m.ink_top + style.line_gap;
    int y = (canvas.height() - 1 - total) / 2;
    for (const Mask& m : chosen) {
        int inkw = m.ink_right - m.ink_left, inkh = m.ink_bottom - m.ink_top;
        // Halving rounds down, so an odd spare column falls on the right, where the shadow goes:
        // width 20 with ink 19 gives x = 0.
        int x = (canvas.width() - 1 - inkw + 1) / 2;
        int dx = x - m.ink_left, dy = y - m.ink_top;
        auto layer = [&](const Rgba& colour, int ox, int oy) {
            if (colour.a <= 0) return;
            for (int v = m.ink_top; v < m.ink_bottom; ++v)
                for (int u = m.ink_left; u < m.ink_right; ++u)
                    if (float c = m.at(u, v); c > 0) canvas.over(u + dx + ox, v + dy + oy, colour, c);
        };
        layer(style.shadow, 1, 1);
        layer(style.ink, 0, 0);
        y += inkh + style.line_gap;
    }
}

}  // namespace art
