// The 40x24 push buttons, two frames each (0 released/off, 1 pressed/on): the section switch "but"
// with a jewel lamp, and the preset bar's "last", "next", "load" and "save" with their glyphs.
#include <cmath>
#include <functional>

#include "artwork.h"

namespace art {
namespace {

constexpr int W = 40, H = 24;

// Black bakelite cap with a bevel, narrower than the button's box so that neighbours stacked 18
// pixels apart do not overlap; pressed caps sit lower and darker.
Canvas body(bool pressed) {
    Canvas c(W, H);
    c.fill([](float x, float y) { return sd_round_rect(x, y, 2.2f, 4.6f, W - 0.6f, H - 1.2f, 4.5f); }, rgb(0, 0, 0, 0.45f));
    const float top = pressed ? 3.8f : 3.0f, bottom = pressed ? 21.2f : 20.4f;
    c.fill([&](float x, float y) { return sd_round_rect(x, y, 1.4f, top, W - 1.6f, bottom, 4.0f); }, rgb(12, 11, 10));
    c.fill([&](float x, float y) { return sd_round_rect(x, y, 2.4f, top + 1.0f, W - 2.6f, bottom - 1.0f, 3.2f); }, [&](float, float y) {
        float t = (y - top) / (bottom - top);
        Rgba hi = pressed ? rgb(44, 41, 38) : rgb(74, 70, 64), lo = pressed ? rgb(20, 19, 18) : rgb(28, 26, 24);
        return mix(hi, lo, t);
    });
    // The face of the cap, slightly domed.
    c.fill([&](float x, float y) { return sd_round_rect(x, y, 3.8f, top + 2.2f, W - 4.0f, bottom - 2.2f, 2.4f); }, [&](float x, float y) {
        float u = (x - W / 2.0f) / W, v = (y - (top + bottom) / 2) / H;
        float k = (pressed ? 0.8f : 1.0f) * (1.05f - 0.5f * v - 0.6f * (u * u + v * v));
        return scaled(rgb(48, 45, 42), k);
    });
    return c;
}

float offset(bool pressed) { return pressed ? 0.8f : 0.0f; }

Canvas lamp(bool lit) {
    Canvas c = body(lit);
    const float cx = W / 2.0f, cy = H / 2.0f + offset(lit) - 0.3f;
    if (lit) {  // light spilling onto the cap around the lamp
        c.fill([&](float x, float y) { return sd_round_rect(x, y, 3.8f, 6.0f, W - 4.0f, H - 5.0f, 2.4f); }, [&](float x, float y) {
            float r = std::hypot(x - cx, (y - cy) * 1.3f);
            return rgb(255, 110, 40, 0.55f * (1 - smoothstep(5.0f, 14.0f, r)));
        });
    }
    // Chrome bezel, then the jewel.
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, 5.6f); }, [&](float x, float y) {
        float light = -((x - cx) + (y - cy)) / 8.0f;
        return scaled(rgb(170, 166, 158), 0.75f + 0.4f * light);
    });
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, 4.2f); }, [&](float x, float y) {
        float r = std::hypot(x - cx, y - cy) / 4.2f;
        if (lit) return mix(rgb(255, 236, 170), rgb(232, 52, 20), smoothstep(0.0f, 0.95f, r));
        return mix(rgb(110, 28, 18), rgb(40, 8, 6), smoothstep(0.0f, 1.0f, r));
    });
    c.fill([&](float x, float y) { return sd_circle(x, y, cx - 1.6f, cy - 1.7f, 1.3f); }, rgb(255, 255, 255, lit ? 0.7f : 0.45f));
    return c;
}

using Glyph = std::function<float(float, float)>;  // signed distance of the glyph, centred at (0, 0)

Canvas glyph_button(bool pressed, const Glyph& glyph) {
    Canvas c = body(pressed);
    const float cx = W / 2.0f, cy = H / 2.0f + offset(pressed) - 0.3f;
    c.fill([&](float x, float y) { return glyph(x - cx - 0.7f, y - cy - 0.9f); }, rgb(0, 0, 0, 0.6f));
    c.fill([&](float x, float y) { return glyph(x - cx, y - cy); }, pressed ? rgb(255, 178, 80) : tone::cream);
    return c;
}

float arrow_left(float x, float y) {
    const float a[6] = {-6.0f, 0.0f, 1.0f, -5.5f, 1.0f, 5.5f};
    const float b[6] = {1.0f, 0.0f, 8.0f, -5.5f, 8.0f, 5.5f};
    return std::min(sd_triangle(x + 1.5f, y, a), sd_triangle(x + 1.5f, y, b)) - 0.2f;
}

float floppy(float x, float y) {
    // A disk with its corner cut, the metal shutter at the top and the paper label at the bottom.
    float outer = std::max(sd_round_rect(x, y, -5.5f, -5.5f, 5.5f, 5.5f, 0.8f), (x - y - 8.0f) * 0.7071f);
    float shutter = sd_round_rect(x, y, -2.8f, -6.0f, 2.6f, -1.8f, 0.3f);
    float slot = sd_round_rect(x, y, 0.4f, -4.6f, 1.6f, -2.6f, 0.1f);
    float label = sd_round_rect(x, y, -3.6f, 0.8f, 3.6f, 4.2f, 0.4f);
    float disk = std::max(outer, -std::min(std::max(shutter, -slot), label));
    return disk;
}

float arrow_vertical(float x, float y, bool up) {
    if (!up) y = -y;
    const float head[6] = {0.0f, -5.5f, -3.8f, -1.2f, 3.8f, -1.2f};
    float stem = sd_round_rect(x, y, -1.1f, -2.0f, 1.1f, 5.0f, 0.3f);
    return std::min(sd_triangle(x, y, head), stem);
}

Glyph disk_with_arrow(bool up) {
    return [up](float x, float y) { return std::min(floppy(x + 4.5f, y), arrow_vertical(x - 8.0f, y, up)); };
}

}  // namespace

void draw_buttons(Pictures& out) {
    out.push_back({"but", {lamp(false), lamp(true)}, true});
    const Glyph last = arrow_left, next = [](float x, float y) { return arrow_left(-x, y); };
    const std::pair<const char*, Glyph> glyphs[] = {
        {"last", last}, {"load", disk_with_arrow(true)}, {"next", next}, {"save", disk_with_arrow(false)}};
    for (const auto& [name, g] : glyphs) out.push_back({name, {glyph_button(false, g), glyph_button(true, g)}, true});
}

}  // namespace art
