// Renders the artwork for the eye: the whole editor put together from its pictures as the window
// composes them (attach order, the one blend rule, pictures repeated to fill their widget), with
// sample meter levels, knob positions and button states, and below it every picture on its own.
//   korvessa_artwork_sheet OUT.png [SCALE [X,Y,W,H]]
// SCALE enlarges every pixel to SCALE x SCALE; X,Y,W,H keeps only that part of the sheet.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/picture_reader.h"
#include "platform/common/png_write.h"

using namespace artcheck;

namespace {

enum class Kind { Pic, Butt, Knob, Pal, Text };
struct Widget {
    Kind kind;
    const char* res;
    int left, top, width, height;
};
const Widget layout[] = {
#include "assets/editor_layout.inc"
};

struct Image {
    int width, height;
    std::vector<Pixel> px;
    Image(int w, int h, Pixel fill) : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}
    // Source over destination, divisor 256, as every composition step of the toolkit does it.
    void blend(int x, int y, Pixel s) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        Pixel& d = px[static_cast<size_t>(y) * width + x];
        int a = alpha(s);
        auto ch = [&](int dc, int sc) { return dc + ((sc - dc) * a >> 8); };
        d = static_cast<Pixel>(ch(alpha(d), a)) << 24 | static_cast<Pixel>(ch(red(d), red(s))) << 16 |
            static_cast<Pixel>(ch(green(d), green(s))) << 8 | static_cast<Pixel>(ch(blue(d), blue(s)));
    }
};

void draw_picture(Image& img, const Picture& p, int x, int y, int w, int h) {
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) img.blend(x + u, y + v, p.at(u % p.width, v % p.height));
}

void draw_frame(Image& img, const Strip& s, uint32_t f, int x, int y) {
    for (uint32_t v = 0; v < s.height; ++v)
        for (uint32_t u = 0; u < s.width; ++u) img.blend(x + static_cast<int>(u), y + static_cast<int>(v), s.at(f, u, v));
}

// A meter picture with its segments lit to a level: lit below the level, unlit (the line's
// background) above, as the palette lines of the editor colour them.
void draw_meter(Image& img, const Picture& p, int x, int y, int seed) {
    const bool speaker = p.width == 67;
    for (uint32_t v = 0; v < p.height; ++v)
        for (uint32_t u = 0; u < p.width; ++u) {
            Pixel i = p.at(u, v);
            int seg = red(i);
            Pixel c = i;
            if (speaker && green(i) == 0 && blue(i) <= 16 && seg <= 9) {
                int k = blue(i), level = 3 + (k * 7 + seed) % 6;
                c = seg < level ? (seg == 9 ? 0xFFC58FADu : 0xFFC0E0FFu) : 0xFF000000u;
            } else if (!speaker && green(i) == 0 && blue(i) == 255) {
                int first = seg >= 17 ? 17 : 1, level = (seg >= 17 ? 5 : 7) + seed % 2;
                c = seg - first < level ? (seg - first >= 7 ? 0xFFFF4040u : 0xFFC0E0FFu) : 0x00606060u;
            }
            c = (c & 0x00FFFFFFu) | static_cast<Pixel>((c >> 24) * alpha(i) / 255) << 24;
            img.blend(x + static_cast<int>(u), y + static_cast<int>(v), c);
        }
}

// Writes the part (x, y, w, h) of the image, each pixel enlarged to scale x scale, opaque.
bool write_png(const Image& img, const char* path, int scale, int x0, int y0, int w, int h) {
    ZK_Pic_Base<ZK_Pix_A32> out;
    out.resize(w * scale, h * scale);
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            const Pixel p = img.px[static_cast<size_t>(y0 + y / scale) * img.width + x0 + x / scale];
            out.at(x, y) = ZK_Pix_A32::from(p | 0xFF000000u);
        }
    return zk_write_png(out, path);
}

void compose_editor(Image& img, int ox, int oy) {
    int n = 0;
    for (const Widget& w : layout) {
        ++n;
        Bytes b = resource(w.res);
        switch (w.kind) {
        case Kind::Pic: {
            Picture p = read_picture(b);
            draw_picture(img, p, ox + w.left, oy + w.top, w.width ? w.width : static_cast<int>(p.width), w.height ? w.height : static_cast<int>(p.height));
            break;
        }
        case Kind::Pal: draw_meter(img, read_picture(b), ox + w.left, oy + w.top, n); break;
        case Kind::Butt: draw_frame(img, read_strip(b), static_cast<uint32_t>(n % 3 == 0), ox + w.left, oy + w.top); break;
        case Kind::Knob: {
            Strip s = read_strip(b);
            draw_frame(img, s, static_cast<uint32_t>(n * 37 % 100), ox + w.left, oy + w.top);
            break;
        }
        case Kind::Text:  // texts are drawn by the text widget; show where they go
            for (int v = 0; v < w.height; ++v)
                for (int u = 0; u < w.width; ++u) img.blend(ox + w.left + u, oy + w.top + v, 0x30C0E0FFu);
            break;
        }
    }
}

// A highlighted (k = 1.5) or disabled (k = 0.4) widget as the window paints it: drawn alone into a
// cleared scratch area, its alpha or colours scaled, then blended over what lies below.
void draw_state(Image& img, const Strip& s, uint32_t f, int x, int y, double k) {
    Image scratch(static_cast<int>(s.width), static_cast<int>(s.height), 0);
    draw_frame(scratch, s, f, 0, 0);
    for (Pixel& p : scratch.px) {
        int a = alpha(p);
        if (a * k <= 255) {
            p = (p & 0x00FFFFFFu) | static_cast<Pixel>(a * k) << 24;
            continue;
        }
        auto ch = [&](int c) { float v = c * static_cast<float>(k); return static_cast<Pixel>(v > 255 ? 255 : static_cast<int>(v)); };
        p = static_cast<Pixel>(a) << 24 | ch(red(p)) << 16 | ch(green(p)) << 8 | ch(blue(p));
    }
    for (int v = 0; v < scratch.height; ++v)
        for (int u = 0; u < scratch.width; ++u) img.blend(x + u, y + v, scratch.px[static_cast<size_t>(v) * scratch.width + u]);
}

// The controls plain, highlighted and disabled, side by side on the panel plate.
void draw_states(Image& img, int x, int y) {
    Picture plate = read_picture(resource("gmm"));
    draw_picture(img, plate, x, y, 858, 40);
    struct Shown {
        const char* name;
        uint32_t frame;
        double k;  // 0: plain
    };
    const Shown shown[] = {{"knob", 0, 0}, {"knob", 0, 1.5}, {"knob", 0, 0.4}, {"knob", 99, 0}, {"knob", 99, 1.5},
                           {"knob", 99, 0.4}, {"but", 0, 0}, {"but", 0, 1.5}, {"but", 0, 0.4}, {"but", 1, 0},
                           {"but", 1, 1.5}, {"but", 1, 0.4}, {"next", 0, 0}, {"next", 0, 1.5}, {"next", 1, 0},
                           {"tune", 30, 0}, {"tune", 30, 1.5}};
    int px = x + 8;
    for (const Shown& w : shown) {
        Strip s = read_strip(resource(w.name));
        if (w.k == 0) draw_frame(img, s, w.frame, px, y + 4);
        else draw_state(img, s, w.frame, px, y + 4, w.k);
        px += static_cast<int>(s.width) + 4;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUT.png [SCALE [X,Y,W,H]]\n", argv[0]);
        return 2;
    }
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    Image img(878, 780, 0xFF505458u);
    compose_editor(img, 10, 10);
    // Every picture alone on a mid grey, strips as a row of sample frames.
    draw_states(img, 10, 300);
    int x = 10, y = 350, row_h = 0;
    auto place = [&](int w, int h) {
        if (x + w > img.width - 10) x = 10, y += row_h + 8, row_h = 0;
        int px = x;
        x += w + 8, row_h = std::max(row_h, h);
        return px;
    };
    for (const zk_embedded_resource* r = zk_embedded_resources; r->name; ++r) {
        Bytes b{r->begin, static_cast<size_t>(r->end - r->begin)};
        if (Picture p = read_picture(b); p.ok) {
            int px = place(static_cast<int>(p.width), static_cast<int>(p.height));
            draw_picture(img, p, px, y, static_cast<int>(p.width), static_cast<int>(p.height));
        } else if (Strip s = read_strip(b); s.ok) {
            const uint32_t step = s.frames > 2 ? 11 : 1;
            for (uint32_t f = 0; f < s.frames; f += step) {
                int px = place(static_cast<int>(s.width), static_cast<int>(s.height));
                draw_frame(img, s, f, px, y);
            }
        }
    }
    int cx = 0, cy = 0, cw = img.width, ch = img.height;
    if (argc > 3) {
        std::sscanf(argv[3], "%d,%d,%d,%d", &cx, &cy, &cw, &ch);
        cx = std::clamp(cx, 0, img.width - 1), cy = std::clamp(cy, 0, img.height - 1);
        cw = std::clamp(cw, 1, img.width - cx), ch = std::clamp(ch, 1, img.height - cy);
    }
    if (!write_png(img, argv[1], scale < 1 ? 1 : scale, cx, cy, cw, ch)) {
        std::fprintf(stderr, "error: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
