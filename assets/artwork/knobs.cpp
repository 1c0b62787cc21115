// The rotary knob (a cream cap on a black skirt, 100 positions over a 270-degree sweep) and the
// tuning bar (a backlit dial glass with a red needle, 100 positions). Only the pointer and the
// needle move, so every other tile is the same in all frames and is stored once.
#include <cmath>

#include "artwork.h"

namespace art {
namespace {

constexpr int frames = 100;
constexpr float pi = 3.14159265f;

Canvas knob_frame(int f) {
    Canvas c(32, 32);
    const float cx = 16.0f, cy = 16.0f;
    auto radius = [&](float x, float y) { return std::hypot(x - cx, y - cy); };

    // Scale dots on the plate at the eleven tenths of the sweep.
    for (int i = 0; i <= 10; ++i) {
        float a = (-135.0f + 27.0f * i) * pi / 180.0f;
        float dx = cx + 14.6f * std::sin(a), dy = cy - 14.6f * std::cos(a);
        c.fill([&](float x, float y) { return sd_circle(x, y, dx, dy, 0.75f); }, rgb(222, 210, 180, 0.85f));
    }
    // Soft contact shadow, offset towards the bottom right.
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, 14.5f); }, [&](float x, float y) {
        float r = std::hypot(x - cx - 0.8f, y - cy - 1.2f);
        return rgb(0, 0, 0, 0.55f * (1 - smoothstep(11.0f, 14.5f, r)));
    });
    // A warm rim hugging the skirt: nearly opaque, so it brightens when the knob is highlighted.
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, 13.6f); }, [&](float x, float y) {
        float r = radius(x, y);
        return rgb(104, 74, 34, 0.95f * (1 - smoothstep(12.2f, 13.6f, r)));
    });
    // Black skirt, lit from the top left.
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, 12.0f); }, [&](float x, float y) {
        float light = -((x - cx) + (y - cy)) / 17.0f;  // -1 .. 1 across the skirt
        float r = radius(x, y);
        float edge = smoothstep(10.6f, 12.0f, r);
        Rgba body = scaled(rgb(34, 32, 30), 1.0f + 0.45f * light);
        return mix(body, scaled(rgb(90, 84, 74), 0.7f + 0.5f * light), edge * 0.55f);
    });
    // Cream cap with a bevelled edge and a highlight.
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, 8.8f); }, [&](float x, float y) {
        float light = -((x - cx) + (y - cy)) / 12.5f;
        float r = radius(x, y);
        Rgba cap = scaled(tone::cream, 0.92f + 0.12f * light);
        float spot = 1 - smoothstep(0.0f, 4.5f, std::hypot(x - cx + 3.2f, y - cy + 3.6f));
        cap = mix(cap, rgb(255, 252, 240), 0.55f * spot);
        float rim = smoothstep(7.4f, 8.8f, r);
        return mix(cap, scaled(rgb(150, 136, 106), 0.9f + 0.2f * light), rim * 0.8f);
    });
    // The pointer: a dark line on the cap that continues as a cream notch on the skirt.
    float a = (-135.0f + 270.0f * f / (frames - 1)) * pi / 180.0f;
    float sx = std::sin(a), sy = -std::cos(a);
    c.fill([&](float x, float y) { return sd_segment(x, y, cx + 2.2f * sx, cy + 2.2f * sy, cx + 7.6f * sx, cy + 7.6f * sy, 0.85f); },
           rgb(46, 34, 24));
    c.fill([&](float x, float y) { return sd_segment(x, y, cx + 9.8f * sx, cy + 9.8f * sy, cx + 11.4f * sx, cy + 11.4f * sy, 0.8f); },
           rgb(240, 232, 210));
    // Corners stay clear: nothing is drawn beyond the scale dots' circle.
    c.mask([&](float x, float y) { return 1 - smoothstep(15.3f, 16.0f, radius(x, y)); });
    return c;
}

Canvas tune_frame(int f) {
    const int w = 120, h = 24;
    Canvas c(w, h);
    // Bezel: dark metal with a brass line, rounded corners left transparent.
    c.fill([&](float x, float y) { return sd_round_rect(x, y, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 4.5f); }, [&](float, float y) {
        return scaled(rgb(40, 37, 34), 1.25f - 0.5f * y / h);
    });
    c.fill([&](float x, float y) {
        float outer = sd_round_rect(x, y, 1.6f, 1.6f, w - 1.6f, h - 1.6f, 3.6f);
        return std::fabs(outer) - 0.45f;
    }, scaled(tone::brass, 0.85f));
    // Backlit glass: warm amber, brightest in the middle.
    const float gx0 = 3.0f, gy0 = 3.0f, gx1 = w - 3.0f, gy1 = h - 3.0f;
    c.fill([&](float x, float y) { return sd_round_rect(x, y, gx0, gy0, gx1, gy1, 2.0f); }, [&](float x, float y) {
        float u = (x - w / 2.0f) / (w / 2.0f), v = (y - h / 2.0f) / (h / 2.0f);
        float glow = 1.0f - 0.35f * u * u - 0.45f * v * v;
        return mix(rgb(96, 58, 24), rgb(236, 188, 104), clamp01(glow));
    });
    // Scale: twenty divisions, every fifth one long.
    const float x0 = 8.0f, span = w - 16.0f;
    for (int i = 0; i <= 20; ++i) {
        float tx = x0 + span * i / 20.0f;
        float len = i % 5 == 0 ? 7.0f : 3.5f;
        c.fill([&](float x, float y) { return sd_segment(x, y, tx, 4.5f, tx, 4.5f + len, 0.45f); }, rgb(58, 34, 16, 0.85f));
    }
    c.fill([&](float x, float y) { return sd_segment(x, y, x0, 18.5f, x0 + span, 18.5f, 0.4f); }, rgb(58, 34, 16, 0.6f));
    // The needle and its shadow on the glass.
    float nx = x0 + span * f / (frames - 1);
    c.fill([&](float x, float y) { return sd_segment(x, y, nx + 1.0f, 4.5f, nx + 1.0f, 20.0f, 0.9f); }, rgb(40, 16, 6, 0.35f));
    c.fill([&](float x, float y) { return sd_segment(x, y, nx, 3.8f, nx, 19.8f, 0.8f); }, rgb(206, 30, 18));
    // A faint reflection across the top of the glass.
    c.fill([&](float x, float y) { return sd_round_rect(x, y, gx0 + 1, gy0 + 0.5f, gx1 - 1, h / 2.0f - 1.0f, 1.5f); },
           rgb(255, 250, 235, 0.10f));
    return c;
}

}  // namespace

void draw_knobs(Pictures& out) {
    Picture knob{"knob", {}, true}, tune{"tune", {}, true};
    for (int f = 0; f < frames; ++f) {
        knob.frames.push_back(knob_frame(f));
        tune.frames.push_back(tune_frame(f));
    }
    out.push_back(std::move(knob));
    out.push_back(std::move(tune));
}

}  // namespace art
