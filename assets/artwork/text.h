// Engraved lettering rendered with FreeType from the DejaVu faces, fitted into a picture's box.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

// Coverage of a rendered line, with its ink bounds (the rows and columns that have any ink).
struct Mask {
    int width = 0, height = 0;
    std::vector<float> coverage;
    int ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;  // right/bottom exclusive
    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : coverage[static_cast<size_t>(y) * width + x];
    }
};

enum class Face { sans_bold, serif_bold };

// Loads the faces from the DejaVu font directory; fails loudly when one is missing.
void load_fonts(const std::string& directory);
void unload_fonts();

// Renders one line at a pixel height, squeezed horizontally by `condense` (1 = natural width),
// slanted by `slant` (0 = upright), with `tracking` extra pixels between letters.
Mask render_line(Face face, int pixel_height, float condense, float slant, float tracking, const std::string& text);

struct Lettering {
    Face face = Face::sans_bold;
    int max_height = 12;     // the largest pixel height tried
    float tracking = 0.0f;   // extra pixels between letters
    Rgba ink = rgb(232, 222, 196);
    Rgba shadow = rgb(0, 0, 0, 0.75f);
    int line_gap = 1;
};

// Draws the lines centred in the canvas at the largest size (and least condensing) that fits, with a
// dark shadow below-right so the letters read as cut into the plate.
void engrave(Canvas& canvas, const std::vector<std::string>& lines, const Lettering& style);

}  // namespace art
