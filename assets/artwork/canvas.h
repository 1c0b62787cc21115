// A small floating-point raster for drawing the artwork: premultiplied colour, antialiased shapes
// from signed distances, and periodic noise for textures that must tile without seams.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace art {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
Rgba rgb(int r, int g, int b, float a = 1.0f);  // from 0..255 channels
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float k);  // colour times k, alpha kept
float clamp01(float v);
float smoothstep(float e0, float e1, float x);

// 8-bit pixel in the order of the picture files: blue, green, red, alpha.
struct Pix8 {
    uint8_t b = 0, g = 0, r = 0, a = 0;
    bool operator==(const Pix8&) const = default;
};

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    // Composites a colour with extra coverage over pixel (x, y); outside pixels are ignored.
    void over(int x, int y, const Rgba& c, float coverage = 1.0f);
    // Replaces a pixel outright.
    void set(int x, int y, const Rgba& c);
    Rgba get(int x, int y) const;
    // Multiplies every pixel's alpha by a mask value in 0..1 (used to cut shapes out).
    void mask(const std::function<float(float, float)>& keep);

    // Paints the shape whose signed distance (pixels, negative inside) is sdf, antialiased over
    // one pixel, with a colour that may vary over the picture. Coordinates are pixel centres.
    void fill(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& colour);
    void fill(const std::function<float(float, float)>& sdf, const Rgba& colour);

    // Rounded to 8 bits; fully transparent pixels become all zero so that empty tiles are shared.
    std::vector<Pix8> pixels8() const;

private:
    int w_, h_;
    std::vector<Rgba> px_;  // premultiplied
};

// Signed distances in pixels.
float sd_circle(float x, float y, float cx, float cy, float r);
float sd_round_rect(float x, float y, float x0, float y0, float x1, float y1, float radius);
float sd_segment(float x, float y, float ax, float ay, float bx, float by, float half_width);
float sd_triangle(float x, float y, const float (&p)[6]);

// Value noise in 0..1 with a lattice of `cells` cells across `period` pixels in each direction,
// periodic in both, so that a picture of size `period` tiles seamlessly.
float periodic_noise(float x, float y, int period, int cells, uint32_t seed);
// A hash in 0..1 for a lattice point (deterministic grain).
float hash01(uint32_t x, uint32_t y, uint32_t seed);

}  // namespace art
