// The editor as drawn up for the product, written out independently of the layout table: for each
// attach position the class, the rectangle (pictures without a size of their own take their
// picture's), the picture, a knob's range, a text's text and the bound record.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace layout_test {

// Builds a list of expected widgets, one row per attach position. expected_rows owns the list and
// fills it through small local helpers that all end in add, which numbers a row by the rows
// already there. The order of the calls is therefore part of the data: inserting or moving one
// shifts the position of the rows behind it. picture_size gives the size of pictures that bring
// their own.
struct row {
    int32_t position;
    std::string cls;
    int32_t l, t, w, h;
    std::string res;         // empty for texts
    int32_t record = -1;
    // mn is the value at the knob's start and mx the one at its end, so mn may be the larger: the
    // sustain knob runs from 0 to -55.
    float mn = 0, mx = 0;    // knobs only
    const char* text = nullptr;  // texts only
};

// The sizes of the pictures that widgets take as their own.
inline std::pair<int32_t, int32_t> picture_size(const std::string& res) {
    static const std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> sizes = {
        {"ruxabanner", {160, 30}}, {"t_equalizer", {80, 24}}, {"t_speaker", {68, 24}}, {"t_sustain", {65, 24}},
        {"t_preset", {55, 24}}, {"i1tb", {24, 48}}, {"t_drive", {45, 24}}, {"t_limit", {38, 24}},
        {"t_reverb", {51, 16}}, {"s_middle_freq", {37, 22}}, {"s_asymmetry", {35, 22}},
        {"s_middle_width", {37, 20}}, {"t_color", {41, 16}}, {"s_feedback", {30, 20}},
        {"t_spl_freq", {49, 11}}, {"t_room", {41, 13}}, {"t_source_lf_hf", {55, 9}}, {"s_length", {38, 11}},
        {"s_release", {45, 9}}, {"t_limit_lf", {40, 9}}, {"t_extend", {38, 9}}, {"s_begin", {31, 11}},
        {"s_delay", {31, 11}}, {"s_attack", {37, 9}}, {"t_limit_hf", {37, 9}}, {"s_middle", {36, 9}},
        {"s_ado", {33, 9}}, {"s_inout", {33, 9}}, {"s_high", {24, 11}}, {"t_sing", {24, 11}},
        {"s_adf", {29, 9}}, {"s_level", {29, 9}}, {"s_band", {28, 9}}, {"s_knee", {28, 9}},
        {"s_lohi", {27, 9}}, {"s_tone", {27, 9}}, {"s_low", {23, 9}}, {"t_pan", {21, 9}}, {"s_tail", {19, 9}},
        {"s_1", {4, 9}}, {"s_2", {6, 9}}, {"s_3", {6, 9}}, {"s_4", {6, 9}}, {"s_5", {6, 9}}, {"s_6", {6, 9}},
        {"s_7", {6, 9}}, {"s_8", {6, 9}},
    };
    for (const auto& [name, size] : sizes)
        if (name == res) return size;
    // A name that is not in the table gives an empty size, so a label with a mistyped picture
    // becomes a 0 by 0 row instead of stopping here.
    return {0, 0};
}

// Rows appear in attach order, which is not the reading order on screen. Sections follow one
// another, and in a framed section the frame's nine pieces come before what lies on them.
inline std::vector<row> expected_rows() {
    const std::string pic = "ZK_Wid_Pic", butt = "ZK_Wid_Butt", knob = "ZK_Wid_Knob", pal = "ZK_Wid_Pal",
                      text = "ZK_Wid_Text";
    std::vector<row> r;
    auto add = [&](const std::string& cls, int32_t l, int32_t t, int32_t w, int32_t h, const std::string& res,
                   int32_t record = -1) {
        // The position is the size before the push, so the first row gets 0. Range and text keep
        // their defaults here and are filled in by the caller when the class needs them.
        r.push_back({static_cast<int32_t>(r.size()), cls, l, t, w, h, res, record});
        // The pointer is good only until the next add, since push_back may move the rows; callers
        // use it at once.
        return &r.back();
    };
    auto label = [&](int32_t l, int32_t t, const std::string& res) {
        auto [w, h] = picture_size(res);
        add(pic, l, t, w, h, res);
    };
    auto small = [&](int32_t l, int32_t t, int32_t record, float mn, float mx) {
        row* k = add(knob, l, t, 32, 32, "knob", record);
        k->mn = mn;
        k->mx = mx;
    };
    auto tune = [&](int32_t l, int32_t t, int32_t record, float mn, float mx) {
        row* k = add(knob, l, t, 120, 24, "tune", record);
        k->mn = mn;
        k->mx = mx;
    };
    auto button = [&](int32_t l, int32_t t, int32_t record, const char* res = "but") {
        add(butt, l, t, 40, 24, res, record);
    };
    // A meter takes two positions: the picture and then the ZK_Wid_Pal on the same rectangle.
    auto meter = [&](int32_t l, int32_t t) {
        add(pic, l, t, 24, 48, "i1tb");
        add(pal, l, t, 24, 48, "i1ti");
    };
    // Nine rows from one outer rectangle: corners of 10 by 10, edges that take the length left
    // between them, and a middle. For frame(263, 10, 585, 46) the top edge is 565 wide and the
    // right-hand pieces start at x = 838.
    auto frame = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        const int32_t B = 10;
        add(pic, x, y, B, B, "glt");
        add(pic, x + B, y, w - 2 * B, B, "gmt");
        add(pic, x + w - B, y, B, B, "grt");
        add(pic, x, y + B, B, h - 2 * B, "glm");
        // The middle overlaps the edges by 4 on each side. For the frame at (263, 10) of 585 by 46
        // it starts at (269, 16) and measures 573 by 34.
        add(pic, x + B - 4, y + B - 4, w - 2 * B + 8, h - 2 * B + 8, "gmm");
        add(pic, x + w - B, y + B, B, h - 2 * B, "grm");
        add(pic, x, y + h - B, B, B, "glb");
        add(pic, x + B, y + h - B, w - 2 * B, B, "gmb");
        add(pic, x + w - B, y + h - B, B, B, "grb");
    };

    // Window.
    add(pic, 0, 0, 858, 280, "bgnd");
    // The border pieces close around the 858 by 280 background: 10 + 838 + 10 across and 10 + 260
    // + 10 down.
    add(pic, 0, 0, 10, 10, "alt");
    add(pic, 10, 0, 838, 10, "amt");
    add(pic, 848, 0, 10, 10, "art");
    add(pic, 0, 10, 10, 260, "alm");
    add(pic, 848, 10, 10, 260, "arm");
    add(pic, 0, 270, 10, 10, "alb");
    add(pic, 10, 270, 838, 10, "amb");
    add(pic, 848, 270, 10, 10, "arb");
    label(48, 11, "ruxabanner");
    add(text, 10, 40, 240, 14, "")->text = "Korvessa Emulation";

    // Preset bar, left to right: title, change text, last, program name, next, load, save.
    frame(263, 10, 585, 46);
    label(277, 20, "t_preset");
    button(760, 21, kLoadButton, "load");
    button(800, 21, kSaveButton, "save");
    button(453, 21, kLastButton, "last");
    button(683, 21, kNextButton, "next");
    add(text, 493, 21, 190, 24, "")->text = "start";
    add(text, 353, 21, 70, 24, "")->text = "original";

    // Limiter.
    frame(10, 62, 247, 208);
    button(21, 73, kLimiterState);
    label(63, 72, "t_limit");
    label(160, 168, "t_spl_freq");
    // Position 39 by this count: 27 rows up to the end of the preset bar, nine for the frame, then
    // the state button and two labels. The window test watches that index when it switches the
    // limiter.
    small(170, 180, kSplitFrequency, 200, 1500);
    label(218, 168, "s_lohi");
    small(215, 180, kLfHfBalance, -10, 10);
    label(216, 217, "s_adf");
    small(214, 229, kAmplitudeDetectorFrequency, 15, 100);
    label(171, 217, "s_ado");
    small(170, 229, kAmplitudeDetectorOrder, 0, 1);
    label(110, 217, "s_delay");
    small(109, 229, kCompressionPredelay, 0, 2);
    meter(220, 115);
    meter(115, 73);
    button(164, 137, kAmplitudeSource);
    button(164, 92, kLimitLf);
    button(164, 74, kLimitHf);
    label(207, 98, "t_limit_lf");
    label(207, 80, "t_limit_hf");
    label(159, 124, "t_source_lf_hf");
    label(25, 159, "t_sustain");
    tune(21, 183, kSustain, 0, -55);
    label(111, 128, "s_inout");
    small(110, 140, kLimiterOutput, -40, 0);
    label(23, 217, "s_knee");
    small(21, 229, kLimiterKnee, 0.05f, 1);
    label(67, 217, "s_level");
    small(65, 229, kAddAfterDistortion, -50, 0);
    label(19, 107, "s_attack");
    small(21, 119, kAttack, 100, 2);
    label(64, 107, "s_release");
    small(65, 119, kRelease, 100, 2);
    add(pic, 144, 70, 16, 196, "point");

    // Overdrive.
    frame(263, 62, 142, 208);
    button(274, 73, kOverdriveState);
    label(316, 72, "t_drive");
    meter(368, 73);
    label(364, 128, "s_inout");
    small(363, 140, kOutputLevel, -40, 0);
    label(276, 107, "s_tone");
    small(274, 119, kPrefilterFrequency, 200, 1500);
    label(320, 107, "s_band");
    small(318, 119, kPrefilterBandwidth, 0.1f, 0.6f);
    label(278, 163, "t_color");
    tune(274, 183, kLimitLevel, 0, -73);
    label(277, 217, "s_knee");
    small(274, 229, kOverdriveKnee, 0.01f, 0.99f);
    label(320, 211, "s_asymmetry");
    button(316, 235, kAsymmetry);
    label(364, 209, "s_feedback");
    small(362, 229, kCompensation, 0.001f, 0.06f);

    // Reverb and output.
    frame(646, 62, 202, 208);
    button(657, 73, kReverbState);
    label(699, 79, "t_room");
    meter(751, 73);
    label(747, 128, "s_inout");
    small(746, 140, kMainOutput, -50, 6);
    label(659, 107, "s_tone");
    small(657, 119, kRoomTone, 100, 3000);
    label(703, 107, "s_band");
    small(701, 119, kRoomBandwidth, 0.1f, 0.6f);
    label(661, 163, "t_reverb");
    tune(657, 183, kRoomAmount, -40, 0);
    label(656, 217, "s_begin");
    small(657, 229, kFirstDelaysBegin, 0, 1);
    label(698, 217, "s_length");
    small(701, 229, kFirstDelaysLength, 0, 1);
    label(751, 217, "s_tail");
    small(746, 229, kTailLevel, 0, 1);
    add(pic, 780, 70, 16, 196, "point");
    button(799, 73, kSingingRoom);
    small(806, 119, kSinging, 0, 200);
    label(808, 103, "t_sing");
    small(806, 180, kPan, -1.3f, 1.3f);
    label(810, 168, "t_pan");
    small(806, 229, kStereoExtend, 0, 0.6f);
    label(800, 217, "t_extend");

    // Equalizer.
    frame(411, 62, 229, 98);
    button(422, 73, kEqualizerState);
    label(464, 72, "t_equalizer");
    label(426, 107, "s_low");
    small(422, 119, kLfLevel, -1, 1);
    label(513, 107, "s_high");
    small(510, 119, kHfLevel, -1, 1);
    label(463, 107, "s_middle");
    small(466, 119, kMfLevel, -1, 1);
    label(551, 96, "s_middle_freq");
    small(554, 119, kMiddleFrequency, 400, 1000);
    label(596, 96, "s_middle_width");
    small(598, 119, kMiddleWidth, 0.9f, 0.3f);

    // Speaker: type j in column j mod 4, row j div 4.
    frame(411, 166, 229, 104);
    button(422, 177, kSpeakerState);
    label(464, 176, "t_speaker");
    // Type 5 sits in column 1, row 1: x = 411 + 11 + 53 = 475, y = 166 + 44 + 26 = 236. The eight
    // buttons take consecutive positions, and the window test indexes them from
    // zk_wid_speaker_first, so no label may come between them.
    for (int32_t j = 0; j < 8; ++j) button(411 + 11 + 53 * (j % 4), 166 + 44 + 26 * (j / 4), kSpeakerButtonFirst + j);
    // Pictures are numbered from 1 while types count from 0, so type 5 carries s_6, at (516, 242).
    for (int32_t j = 0; j < 8; ++j)
        label(411 + 52 + 53 * (j % 4), 166 + 50 + 26 * (j / 4), "s_" + std::to_string(j + 1));
    add(pal, 556, 179, 67, 21, "i67x21");
    return r;
}

}  // namespace layout_test
