// "ruxabanner": the maker's name in slanted gold serif capitals with an underline swash.
#include <algorithm>
#include <cmath>

#include "artwork.h"
#include "text.h"

namespace art {

void draw_banner(Pictures& out) {
    const int w = 160, h = 30;
    Canvas c(w, h);
    Mask m;
    // Tries sizes from 26 pixels down and keeps the first whose ink fits 152 by 24. If none fits,
    // the 10-pixel rendering is used as it is.
    for (int px = 26; px >= 10; --px) {
        m = render_line(Face::serif_bold, px, 1.0f, 0.22f, 1.0f, "Korvessa");
        if (m.ink_right - m.ink_left <= w - 8 && m.ink_bottom - m.ink_top <= h - 6) break;
    }
    const int inkw = m.ink_right - m.ink_left, inkh = m.ink_bottom - m.ink_top;
    // Subtracting the ink's own left and top cancels its position inside the mask. Vertically the
    // name is centred in the top 26 rows, which leaves four for the swash.
    const int dx = (w - inkw) / 2 - m.ink_left, dy = (h - 4 - inkh) / 2 - m.ink_top;
    auto gold = [&](int y) {
        float t = static_cast<float>(y - (dy + m.ink_top)) / std::max(1, inkh);  // 0 top .. 1 bottom
        return mix(rgb(250, 226, 150), rgb(160, 110, 44), clamp01(t));
    };
    // The whole shadow goes down before the letters, so one letter's shadow cannot darken its
    // neighbour's face.
    for (int v = m.ink_top; v < m.ink_bottom; ++v)
        for (int u = m.ink_left; u < m.ink_right; ++u)
            if (float k = m.at(u, v); k > 0) c.over(u + dx + 1, v + dy + 1, rgb(0, 0, 0, 0.8f), k);
    for (int v = m.ink_top; v < m.ink_bottom; ++v)
        for (int u = m.ink_left; u < m.ink_right; ++u)
            if (float k = m.at(u, v); k > 0) c.over(u + dx, v + dy, gold(v + dy), k);
    // The swash: a tapered line under the name.
    const float y0 = h - 3.5f, left = 10.0f, right = w - 10.0f;
    // The half width swells from 0.25 at either end to 1.0 in the middle.
    c.fill([&](float x, float y) {
        float t = clamp01((x - left) / (right - left));
        float half = 0.25f + 0.75f * std::sin(t * 3.14159265f);
        return sd_segment(x, y, left, y0, right, y0, half);
    }, [&](float, float) { return rgb(214, 176, 96); });
    out.push_back({"ruxabanner", {c}});
}

}  // namespace art
