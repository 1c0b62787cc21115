// The faceplate: black pebbled covering ("bgnd"), the cream piping around the window ("a*"), brass
// trim around each section ("g*" frames) over a brushed dark plate ("gmm"), and the divider "point".
#include <cmath>

#include "artwork.h"

namespace art {
namespace {

constexpr float pi = 3.14159265f;

// A height field that repeats every `period` pixels, sampled at whole pixels.
float pebbles(int x, int y, int period, uint32_t seed) {
    auto at = [&](int u, int v) {
        float fu = static_cast<float>(((u % period) + period) % period), fv = static_cast<float>(((v % period) + period) % period);
        return 0.55f * periodic_noise(fu, fv, period, period / 3, seed) + 0.30f * periodic_noise(fu, fv, period, period / 7, seed + 1) +
               0.15f * hash01(static_cast<uint32_t>(fu), static_cast<uint32_t>(fv), seed + 2);
    };
    // Embossed: lit from the top left.
    return at(x - 1, y - 1) - at(x + 1, y + 1);
}

void draw_covering(Pictures& out) {
    const int n = 63;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float relief = pebbles(x, y, n, 11);
            float cloud = periodic_noise(x + 0.5f, y + 0.5f, n, 3, 12) - 0.5f;
            float k = 1.0f + 0.9f * relief + 0.10f * cloud;
            c.set(x, y, scaled(rgb(33, 31, 30), k));
        }
    out.push_back({"bgnd", {c}});
}

void draw_plate(Pictures& out) {
    const int n = 128;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        float row = hash01(static_cast<uint32_t>(y), 0, 21) - 0.5f;
        for (int x = 0; x < n; ++x) {
            // Long horizontal brush strokes: noise stretched along x, varying row by row.
            float stroke = periodic_noise(x + 0.5f, 0.5f, n, 4, 100 + static_cast<uint32_t>(y)) - 0.5f;
            float sheen = periodic_noise(x + 0.5f, y + 0.5f, n, 2, 23) - 0.5f;
            float grain = hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 24) - 0.5f;
            float k = 1.0f + 0.07f * row + 0.09f * stroke + 0.06f * sheen + 0.03f * grain;
            c.set(x, y, scaled(rgb(50, 47, 43), k));
        }
    }
    out.push_back({"gmm", {c}});
}

// Renders a small framed rectangle whose look depends on the inward distance from its edge, and
// cuts it into the nine 10x10 pieces named prefix + l/m/r + t/m/b (the middle piece is skipped).
template <class Profile>
void draw_nine(Pictures& out, const char* prefix, float radius, Profile profile) {
    const int n = 30;
    Canvas whole(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = -sd_round_rect(px, py, 0, 0, n, n, radius);
            // The edge normal tells which way a slope faces: light comes from the top left.
            float gx = -sd_round_rect(px + 0.5f, py, 0, 0, n, n, radius) + sd_round_rect(px - 0.5f, py, 0, 0, n, n, radius);
            float gy = -sd_round_rect(px, py + 0.5f, 0, 0, n, n, radius) + sd_round_rect(px, py - 0.5f, 0, 0, n, n, radius);
            float facing = (gx + gy) * 0.7071f;  // +1 where the inward direction points down-right
            Rgba c = profile(d, facing);
            float coverage = clamp01(d + 0.5f);
            c.a *= coverage;
            whole.set(x, y, c);
        }
    const char* cols = "lmr";
    const char* rows = "tmb";
    for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q) {
            if (r == 1 && q == 1) continue;
            Canvas piece(10, 10);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) piece.set(x, y, whole.get(q * 10 + x, r * 10 + y));
            out.push_back({std::string(prefix) + cols[q] + rows[r], {piece}});
        }
}

// Cream piping around the whole window, with a shadow falling inward onto the covering.
Rgba piping(float d, float facing) {
    if (d < 1.6f) return mix(rgb(4, 4, 4), rgb(18, 17, 16), clamp01(d / 1.6f));
    if (d < 5.0f) {
        float t = (d - 1.6f) / 3.4f;                 // across the round welt
        float round = std::sin(t * pi);              // height of the welt's profile
        float lit = 0.72f + 0.28f * round - 0.18f * (t - 0.5f) * facing;
        Rgba c = scaled(rgb(214, 200, 168), lit);
        c.a = 1.0f;
        return mix(c, rgb(40, 36, 30), smoothstep(0.85f, 1.0f, t) * 0.6f + smoothstep(0.15f, 0.0f, t) * 0.6f);
    }
    Rgba shadow = rgb(0, 0, 0, 0.75f * (1 - smoothstep(5.0f, 10.0f, d)));
    return shadow;
}

// Brass trim: a raised bevel, outer slope lit from the top left, inner slope from the bottom right;
// the inner four pixels stay clear because the panel plate lies there.
Rgba trim(float d, float facing) {
    if (d >= 6.0f) return {};
    if (d < 1.0f) return rgb(8, 7, 6);
    if (d >= 5.0f) return rgb(14, 12, 10, 0.9f);
    float t = (d - 1.0f) / 4.0f;                      // 0 outer edge .. 1 inner edge
    float slope = t < 0.5f ? facing : -facing;         // outer slope faces out, inner slope faces in
    float lit = 0.78f + 0.38f * slope * (t < 0.5f ? (0.5f - t) * 2 : (t - 0.5f) * 2) + 0.12f * std::sin(t * pi);
    Rgba c = scaled(tone::brass, lit * 0.82f);
    c.a = 1.0f;
    return c;
}

void draw_divider(Pictures& out) {
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y) {
        c.set(7, y, rgb(8, 7, 6, 0.70f));
        c.set(8, y, rgb(150, 140, 120, 0.22f));
    }
    // A small brass rivet in every repeat gives the divider a beaded look.
    c.fill([](float x, float y) { return sd_circle(x, y, 8.0f, 8.0f, 1.6f); },
           [](float x, float y) { return scaled(tone::brass, 1.1f - 0.25f * ((x - 8) + (y - 8))); });
    out.push_back({"point", {c}});
}

}  // namespace

void draw_faceplate(Pictures& out) {
    draw_covering(out);
    draw_plate(out);
    draw_nine(out, "a", 7.0f, piping);
    draw_nine(out, "g", 5.0f, trim);
    draw_divider(out);
}

}  // namespace art
