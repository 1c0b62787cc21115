// Level meters. "i1tb" is the dark glass behind a pair of 8-segment meters; "i1ti" is the index
// picture laid over it: each segment's pixels carry the segment number in red and the key blue 255,
// green 0, so a palette line keyed that way lights them (left meter 1..8, right meter 17..24, both
// counting from the bottom). "i67x21" is the speaker display: 17 columns of 10 segments, column k
// keyed k in blue, segment numbers 0..9 in red from the bottom, on glass that no key matches.
#include "artwork.h"

namespace art {
namespace {

constexpr int MW = 24, MH = 48;
constexpr int column_left[2] = {4, 13};
constexpr int column_width = 7;
constexpr int first_segment[2] = {1, 17};

// Rows of segment s (0 = bottom) of a meter column: four rows each, one dark row between them.
int segment_top(int s) { return 40 - 5 * s; }

void draw_meter_glass(Pictures& out) {
    Canvas c(MW, MH);
    c.fill([](float x, float y) { return sd_round_rect(x, y, 0.5f, 0.5f, MW - 0.5f, MH - 0.5f, 3.0f); }, [](float, float y) {
        return scaled(rgb(38, 35, 32), 1.3f - 0.6f * y / MH);
    });
    c.fill([](float x, float y) { return sd_round_rect(x, y, 2.0f, 2.0f, MW - 2.0f, MH - 2.0f, 1.5f); }, rgb(8, 9, 11));
    // Unlit segment slots: what shows through wherever a segment is dark.
    for (int m = 0; m < 2; ++m)
        for (int s = 0; s < 8; ++s)
            for (int y = segment_top(s); y < segment_top(s) + 4; ++y)
                for (int x = column_left[m]; x < column_left[m] + column_width; ++x) c.set(x, y, rgb(30, 36, 44));
    // A glint of the glass across the top.
    c.fill([](float x, float y) { return sd_round_rect(x, y, 2.5f, 2.5f, MW - 2.5f, 12.0f, 1.2f); }, rgb(255, 255, 255, 0.05f));
    out.push_back({"i1tb", {c}});
}

void draw_meter_index(Pictures& out) {
    Canvas c(MW, MH);  // transparent everywhere but the segments
    for (int m = 0; m < 2; ++m)
        for (int s = 0; s < 8; ++s)
            for (int y = segment_top(s); y < segment_top(s) + 4; ++y)
                for (int x = column_left[m]; x < column_left[m] + column_width; ++x) {
                    // Rounded segment ends: the corner pixels are half covered.
                    bool corner = (x == column_left[m] || x == column_left[m] + column_width - 1) &&
                                  (y == segment_top(s) || y == segment_top(s) + 3);
                    c.set(x, y, rgb(first_segment[m] + s, 0, 255, corner ? 0.5f : 1.0f));
                }
    out.push_back({"i1ti", {c}});
}

void draw_speaker_display(Pictures& out) {
    const int w = 67, h = 21;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.set(x, y, rgb(14, 16, 20));  // green is never 0: no key matches
    for (int k = 0; k < 17; ++k)
        for (int s = 0; s < 10; ++s) {
            int y = h - 1 - 2 * s;  // one-pixel segments with a dark row between them
            for (int x = 4 * k; x < 4 * k + 3; ++x) c.set(x, y, rgb(s, 0, k));
        }
    out.push_back({"i67x21", {c}});
}

}  // namespace

void draw_meters(Pictures& out) {
    draw_meter_glass(out);
    draw_meter_index(out);
    draw_speaker_display(out);
}

}  // namespace art
