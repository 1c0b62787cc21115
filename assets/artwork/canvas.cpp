/*
 * Turns shapes given as signed distances into antialiased pixels. Callers pass straight colours,
 * while the canvas stores them premultiplied: over and set convert on the way in, get and pixels8
 * divide the alpha out again. Both fills end in over, so shapes blend onto what is already there
 * and the order of painting matters. The distance and noise functions hold no state and depend on
 * their arguments alone.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgba rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Does not clamp t, so callers with an unbounded t clamp it first.
Rgba mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The result may exceed 1; over and set clamp it when it is painted.
Rgba scaled(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// With e0 above e1 the ramp falls instead: from 0.15 to 0, x = 0 gives 1. Equal edges would divide
// by zero.
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {}

void Canvas::over(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = clamp01(c.a * coverage);
    if (a <= 0) return;
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    // Half-covered white over opaque black gives a = 0.5, so each channel becomes 0.5 and alpha
    // stays 1.
    float k = 1 - a;
    d.r = clamp01(c.r) * a + d.r * k;
    d.g = clamp01(c.g) * a + d.g * k;
    d.b = clamp01(c.b) * a + d.b * k;
    d.a = a + d.a * k;
}

void Canvas::set(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = clamp01(c.a);
    px_[static_cast<size_t>(y) * w_ + x] = {clamp01(c.r) * a, clamp01(c.g) * a, clamp01(c.b) * a, a};
}

// Unlike over and set this has no bounds check, so x and y must lie inside the canvas.
Rgba Canvas::get(int x, int y) const {
    const Rgba& p = px_[static_cast<size_t>(y) * w_ + x];
    if (p.a <= 0) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::mask(const std::function<float(float, float)>& keep) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float k = clamp01(keep(x + 0.5f, y + 0.5f));
            Rgba& p = px_[static_cast<size_t>(y) * w_ + x];
            // All four channels shrink together because the colour is premultiplied; scaling alpha
            // alone would brighten it.
            p = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
}

void Canvas::fill(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& colour) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            // An edge through the pixel's centre gives 0.5; half a pixel further in gives 1, half
            // a pixel further out gives 0.
            float coverage = clamp01(0.5f - sdf(cx, cy));
            if (coverage > 0) over(x, y, colour(cx, cy), coverage);
        }
}

void Canvas::fill(const std::function<float(float, float)>& sdf, const Rgba& colour) {
    fill(sdf, [&](float, float) { return colour; });
}

std::vector<Pix8> Canvas::pixels8() const {
    std::vector<Pix8> out(px_.size());
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        uint8_t a = byte(p.a);
        if (a == 0) continue;
        out[i] = {byte(p.b / p.a), byte(p.g / p.a), byte(p.r / p.a), a};
    }
    return out;
}

float sd_circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Measures to a box shrunk by the radius, then takes the radius off, which rounds the corners. The
// radius must not exceed half the shorter side. For a box 0..10 with radius 2 the centre gives -3
// - 2 = -5.
float sd_round_rect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

float sd_segment(float x, float y, float ax, float ay, float bx, float by, float half_width) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // A segment of zero length is treated as a point, which avoids dividing by zero.
    float t = len2 > 0 ? clamp01((px * dx + py * dy) / len2) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - half_width;
}

float sd_triangle(float x, float y, const float (&p)[6]) {
    // Exact distance to the three edges, negative inside (either winding).
    float best = 1e9f;
    int crossings = 0;
    for (int i = 0; i < 3; ++i) {
        float ax = p[2 * i], ay = p[2 * i + 1];
        float bx = p[(2 * i + 2) % 6], by = p[(2 * i + 3) % 6];
        best = std::min(best, sd_segment(x, y, ax, ay, bx, by, 0.0f));
        // Counts the edges crossed by a ray going right; an odd count means inside. The first test
        // also skips horizontal edges, so by - ay is not zero here.
        if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay)) ++crossings;
    }
    return (crossings & 1) ? -best : best;
}

float hash01(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, so both 0 and 1 can occur.
    return (h & 0xFFFFFF) / 16777215.0f;
}

float periodic_noise(float x, float y, int period, int cells, uint32_t seed) {
    float s = static_cast<float>(cells) / period;
    float fx = x * s, fy = y * s;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int u, int v) {
        // Wrapping the lattice index joins opposite sides: with 3 cells, index 3 reads 0 and -1
        // reads 2.
        u = ((u % cells) + cells) % cells;
        v = ((v % cells) + cells) % cells;
        return hash01(static_cast<uint32_t>(u), static_cast<uint32_t>(v), seed);
    };
    float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace art
