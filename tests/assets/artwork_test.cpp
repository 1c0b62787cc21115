// The generated artwork against the editor's needs: every picture present with the size and frame
// count the layout expects, strips that store each tile once and use every stored tile, knob and
// button corners that refuse hit tests, and meter index pictures keyed as the meter lines expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/picture_reader.h"

using namespace artcheck;

namespace {

struct Expected {
    const char* name;
    uint32_t width, height, frames;  // frames 0: a single picture ("ZKIF")
};

const Expected pictures[] = {
    {"gmm", 128, 128, 0}, {"ruxabanner", 160, 30, 0}, {"bgnd", 63, 63, 0}, {"t_equalizer", 80, 24, 0},
    {"t_speaker", 68, 24, 0}, {"t_sustain", 65, 24, 0}, {"i67x21", 67, 21, 0}, {"t_preset", 55, 24, 0},
    {"i1tb", 24, 48, 0}, {"i1ti", 24, 48, 0}, {"t_drive", 45, 24, 0}, {"t_limit", 38, 24, 0},
    {"t_reverb", 51, 16, 0}, {"s_middle_freq", 37, 22, 0}, {"s_asymmetry", 35, 22, 0}, {"s_middle_width", 37, 20, 0},
    {"t_color", 41, 16, 0}, {"s_feedback", 30, 20, 0}, {"t_spl_freq", 49, 11, 0}, {"t_room", 41, 13, 0},
    {"t_source_lf_hf", 55, 9, 0}, {"s_length", 38, 11, 0}, {"s_release", 45, 9, 0}, {"t_limit_lf", 40, 9, 0},
    {"t_extend", 38, 9, 0}, {"s_begin", 31, 11, 0}, {"s_delay", 31, 11, 0}, {"s_attack", 37, 9, 0},
    {"t_limit_hf", 37, 9, 0}, {"s_middle", 36, 9, 0}, {"s_ado", 33, 9, 0}, {"s_inout", 33, 9, 0},
    {"s_high", 24, 11, 0}, {"t_sing", 24, 11, 0}, {"s_adf", 29, 9, 0}, {"s_level", 29, 9, 0},
    {"point", 16, 16, 0}, {"s_band", 28, 9, 0}, {"s_knee", 28, 9, 0}, {"s_lohi", 27, 9, 0},
    {"s_tone", 27, 9, 0}, {"s_low", 23, 9, 0}, {"t_pan", 21, 9, 0}, {"s_tail", 19, 9, 0},
    {"alb", 10, 10, 0}, {"alm", 10, 10, 0}, {"alt", 10, 10, 0}, {"amb", 10, 10, 0}, {"amt", 10, 10, 0},
    {"arb", 10, 10, 0}, {"arm", 10, 10, 0}, {"art", 10, 10, 0}, {"glb", 10, 10, 0}, {"glm", 10, 10, 0},
    {"glt", 10, 10, 0}, {"gmb", 10, 10, 0}, {"gmt", 10, 10, 0}, {"grb", 10, 10, 0}, {"grm", 10, 10, 0},
    {"grt", 10, 10, 0}, {"s_2", 6, 9, 0}, {"s_3", 6, 9, 0}, {"s_4", 6, 9, 0}, {"s_5", 6, 9, 0},
    {"s_6", 6, 9, 0}, {"s_7", 6, 9, 0}, {"s_8", 6, 9, 0}, {"s_1", 4, 9, 0},
    {"tune", 120, 24, 100}, {"knob", 32, 32, 100},
    {"but", 40, 24, 2}, {"last", 40, 24, 2}, {"load", 40, 24, 2}, {"next", 40, 24, 2}, {"save", 40, 24, 2},
};

TEST(Artwork, EveryPictureHasItsSizeAndFrameCount) {
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.name);
        Bytes b = resource(e.name);
        ASSERT_NE(b.data, nullptr);
        if (e.frames == 0) {
            Picture p = read_picture(b);
            ASSERT_TRUE(p.ok) << "bad ZKIF header or length";
            EXPECT_EQ(p.width, e.width);
            EXPECT_EQ(p.height, e.height);
        } else {
            Strip s = read_strip(b);
            ASSERT_TRUE(s.ok) << "bad ZKVF header or length";
            EXPECT_EQ(s.width, e.width);
            EXPECT_EQ(s.height, e.height);
            EXPECT_EQ(s.frames, e.frames);
        }
    }
}

TEST(Artwork, StripsStoreEveryTileOnceAndUseEveryStoredTile) {
    for (const Expected& e : pictures) {
        if (e.frames == 0) continue;
        SCOPED_TRACE(e.name);
        Strip s = read_strip(resource(e.name));
        ASSERT_TRUE(s.ok);
        std::vector<bool> used(s.tiles);
        for (uint32_t f = 0; f < s.frames; ++f)
            for (uint32_t r = 0; r < s.rows; ++r)
                for (uint32_t c = 0; c < s.columns; ++c) {
                    uint32_t t = s.entry(f, r, c);
                    ASSERT_LT(t, s.tiles);
                    used[t] = true;
                }
        for (uint32_t t = 0; t < s.tiles; ++t) EXPECT_TRUE(used[t]) << "tile " << t << " is never used";
        std::set<std::string> distinct;
        for (uint32_t t = 0; t < s.tiles; ++t)
            distinct.insert(std::string(reinterpret_cast<const char*>(s.tile_data + 64ull * t), 64));
        EXPECT_EQ(distinct.size(), s.tiles) << "a tile is stored twice";
    }
}

// Frames that differ must differ: a knob or tuning bar whose frames repeat would not move.
TEST(Artwork, ControlFramesAreAllDifferent) {
    for (const char* name : {"knob", "tune", "but", "last", "load", "next", "save"}) {
        SCOPED_TRACE(name);
        Strip s = read_strip(resource(name));
        std::set<std::vector<uint16_t>> frames;
        for (uint32_t f = 0; f < s.frames; ++f) {
            std::vector<uint16_t> tiles;
            for (uint32_t i = 0; i < s.columns * s.rows; ++i) tiles.push_back(static_cast<uint16_t>(s.entry(f, i / s.columns, i % s.columns)));
            frames.insert(tiles);
        }
        EXPECT_EQ(frames.size(), s.frames);
    }
}

// Hit tests take pixels with alpha 128 or more: the corners of knobs and buttons must refuse the
// pointer in every frame, the middle must take it.
TEST(Artwork, ControlsAreHitOnlyOnTheirBody) {
    for (const char* name : {"knob", "tune", "but", "last", "load", "next", "save"}) {
        SCOPED_TRACE(name);
        Strip s = read_strip(resource(name));
        const uint32_t w = s.width, h = s.height;
        for (uint32_t f = 0; f < s.frames; ++f) {
            for (auto [x, y] : {std::pair{0u, 0u}, {w - 1, 0u}, {0u, h - 1}, {w - 1, h - 1}}) EXPECT_LT(alpha(s.at(f, x, y)), 128) << "frame " << f;
            EXPECT_GE(alpha(s.at(f, w / 2, h / 2)), 128) << "frame " << f;
        }
    }
    // The knob's corners are fully transparent, not merely faint.
    Strip knob = read_strip(resource("knob"));
    for (uint32_t f = 0; f < knob.frames; ++f)
        for (uint32_t i = 0; i < 3; ++i)
            for (uint32_t j = 0; j + i < 3; ++j) {
                EXPECT_EQ(alpha(knob.at(f, i, j)), 0);
                EXPECT_EQ(alpha(knob.at(f, 31 - i, j)), 0);
                EXPECT_EQ(alpha(knob.at(f, i, 31 - j)), 0);
                EXPECT_EQ(alpha(knob.at(f, 31 - i, 31 - j)), 0);
            }
}

// A pixel belongs to segment s of a line keyed (blue, green) in the red channel when its red byte
// is s within the line's range and its blue and green bytes equal the key.
struct Segments {
    std::vector<int> count;  // pixels per segment number
    int min_y[256], max_y[256], min_x[256], max_x[256];
    Segments() : count(256) {
        for (int i = 0; i < 256; ++i) min_y[i] = min_x[i] = 1 << 30, max_y[i] = max_x[i] = -1;
    }
};

Segments segments_of(const Picture& p, int key_blue, int key_green, int first, int last) {
    Segments s;
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) {
            Pixel px = p.at(x, y);
            int seg = red(px);
            if (seg < first || seg > last || blue(px) != key_blue || green(px) != key_green) continue;
            ++s.count[seg];
            s.min_y[seg] = std::min(s.min_y[seg], static_cast<int>(y)), s.max_y[seg] = std::max(s.max_y[seg], static_cast<int>(y));
            s.min_x[seg] = std::min(s.min_x[seg], static_cast<int>(x)), s.max_x[seg] = std::max(s.max_x[seg], static_cast<int>(x));
        }
    return s;
}

TEST(Artwork, LevelMeterIndexHoldsTwoEightSegmentMeters) {
    Picture p = read_picture(resource("i1ti"));
    ASSERT_TRUE(p.ok);
    Segments s = segments_of(p, 255, 0, 0, 255);
    for (int seg = 0; seg < 256; ++seg) {
        bool wanted = (seg >= 1 && seg <= 8) || (seg >= 17 && seg <= 24);
        EXPECT_EQ(s.count[seg] > 0, wanted) << "segment " << seg;
    }
    for (int m : {0, 16}) {
        for (int seg = 1 + m; seg < 8 + m; ++seg) EXPECT_LT(s.max_y[seg + 1], s.min_y[seg]) << "segments rise from the bottom";
        for (int seg = 1 + m; seg <= 8 + m; ++seg) EXPECT_EQ(s.min_x[seg], s.min_x[1 + m]);
    }
    EXPECT_LT(s.max_x[1], s.min_x[17]) << "meter 1..8 stands left of 17..24";
    // Nothing outside the segments carries the key.
    int keyed = 0;
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) keyed += blue(p.at(x, y)) == 255 && green(p.at(x, y)) == 0;
    int segment_pixels = 0;
    for (int c : s.count) segment_pixels += c;
    EXPECT_EQ(keyed, segment_pixels);
}

TEST(Artwork, SpeakerDisplayHasAColumnForEveryLine) {
    Picture p = read_picture(resource("i67x21"));
    ASSERT_TRUE(p.ok);
    int matched = 0;
    for (int k = 0; k <= 16; ++k) {
        SCOPED_TRACE(k);
        Segments s = segments_of(p, k, 0, 0, 9);
        for (int seg = 0; seg <= 9; ++seg) {
            ASSERT_GT(s.count[seg], 0) << "segment " << seg;
            matched += s.count[seg];
            // Column k keeps to its own place, left of column k + 1.
            EXPECT_GE(s.min_x[seg], 4 * k);
            EXPECT_LT(s.max_x[seg], 4 * k + 4);
            if (seg < 9) {
                EXPECT_LT(s.max_y[seg + 1], s.min_y[seg]) << "segments rise from the bottom";
            }
        }
    }
    // Every pixel that some line would light is one of those segments: the glass matches no key.
    int lightable = 0;
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) {
            Pixel px = p.at(x, y);
            lightable += green(px) == 0 && blue(px) <= 16 && red(px) <= 9;
        }
    EXPECT_EQ(lightable, matched);
}

// Frame 0 shows the minimum and the last frame the maximum: the tuning needle travels left to right
// and the knob's pointer turns clockwise from lower left to lower right, never back.
TEST(Artwork, ControlsMoveFromFirstFrameToLast) {
    Strip tune = read_strip(resource("tune"));
    int previous = -1;
    for (uint32_t f = 0; f < tune.frames; ++f) {
        int needle = -1, best = -1;
        for (uint32_t x = 0; x < tune.width; ++x) {
            Pixel p = tune.at(f, x, tune.height / 2);
            int redness = red(p) - green(p);
            if (redness > best) best = redness, needle = static_cast<int>(x);
        }
        EXPECT_GE(needle, previous) << "frame " << f;
        previous = needle;
        if (f == 0) {
            EXPECT_LT(needle, 12);
        }
    }
    EXPECT_GT(previous, 108);

    // The pointer is the darkest spot on the cream cap, five pixels from the centre.
    Strip knob = read_strip(resource("knob"));
    double last_angle = -1e9;
    for (uint32_t f = 0; f < knob.frames; ++f) {
        int darkest = 1 << 30;
        double angle = 0;
        for (int step = 0; step < 360; ++step) {
            double a = step * 3.14159265358979 / 180;
            uint32_t x = static_cast<uint32_t>(16 + 5 * std::sin(a)), y = static_cast<uint32_t>(16 - 5 * std::cos(a));
            Pixel p = knob.at(f, x, y);
            int brightness = red(p) + green(p) + blue(p);
            if (brightness < darkest) darkest = brightness, angle = step > 180 ? step - 360 : step;
        }
        EXPECT_GE(angle, last_angle - 10) << "frame " << f;  // pixel steps may wobble a little
        last_angle = std::max(last_angle, angle);
        if (f == 0) {
            EXPECT_NEAR(angle, -135, 15);
        }
        if (f + 1 == knob.frames) {
            EXPECT_NEAR(angle, 135, 15);
        }
    }
}

}  // namespace
