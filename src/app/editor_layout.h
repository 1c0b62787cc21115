// The editor's layout: the 182 widgets of the 858 x 280 editor in the order they are attached (and so
// drawn), each with its creation command, the values that fill it, the record it is bound to and the
// section switch that enables and disables it. Everything else that needs a widget by position (the
// parameter applies, the preset bar, the meter feed, the tests) reads it from this one table.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "app/param_index.h"

class ZK_Application;
class ZK_value;
class ZK_Wid;
struct ZK_Wid_Pal_Line;

inline constexpr int32_t zk_editor_width = 858;
inline constexpr int32_t zk_editor_height = 280;
inline constexpr int32_t zk_widget_count = 182;
inline constexpr int32_t zk_line_count = 25;
inline constexpr int32_t zk_record_count = 57;
static_assert(kNextButton + 1 == zk_record_count);

struct zk_layout_entry {
    const char* command;  // the creation command; the widget keeps it as its creation text
    int32_t record;       // the record bound with "-var" (the application is "-dat"), or -1
    int32_t switchedBy;   // the state parameter whose apply enables and disables it, or -1
    const char* text;     // the value of the command's "%s", or null
    int32_t values[4];    // the values of its "%i"s, in the order they stand
};

// The nine pictures framing a panel at (x, y), w x h, with a 10-pixel border. The middle piece
// overlaps the border by 4 pixels and lies between the top-left and the bottom-right pieces.
#define ZK_LAYOUT_FRAME(x, y, w, h)                                                                    \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res glt", -1, -1, nullptr, {10, 10, (x), (y)}},              \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res gmt", -1, -1, nullptr, {(w) - 20, 10, (x) + 10, (y)}},   \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res grt", -1, -1, nullptr, {10, 10, (x) + (w) - 10, (y)}},   \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res glm", -1, -1, nullptr, {10, (h) - 20, (x), (y) + 10}},   \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res gmm", -1, -1, nullptr,                                   \
     {(w) - 12, (h) - 12, (x) + 6, (y) + 6}},                                                          \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res grm", -1, -1, nullptr,                                   \
     {10, (h) - 20, (x) + (w) - 10, (y) + 10}},                                                        \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res glb", -1, -1, nullptr, {10, 10, (x), (y) + (h) - 10}},   \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res gmb", -1, -1, nullptr,                                   \
     {(w) - 20, 10, (x) + 10, (y) + (h) - 10}},                                                        \
    {"ZK_Wid_Pic -w %i -h %i -l %i -t %i -res grb", -1, -1, nullptr,                                   \
     {10, 10, (x) + (w) - 10, (y) + (h) - 10}}

#define ZK_LAYOUT_BUTT "ZK_Wid_Butt -w 40 -h 24 -l %i -t %i -res but -var %o -dat %o"
#define ZK_LAYOUT_SPEAKER "ZK_Wid_Butt -w 40 -h 24 -res but -l %i -t %i -var %o -dat %o"
#define ZK_LAYOUT_PIC "ZK_Wid_Pic -l %i -t %i -res "
#define ZK_LAYOUT_KNOB "ZK_Wid_Knob -w 32 -h 32 -l %i -t %i -res knob "
#define ZK_LAYOUT_METER_BACK "ZK_Wid_Pic -w 24 -h 48 -l %i -t %i -res i1tb"
#define ZK_LAYOUT_METER "ZK_Wid_Pal -w 24 -h 48 -l %i -t %i -res i1ti"

inline constexpr zk_layout_entry zk_layout[zk_widget_count] = {
    // Window: background, border, banner and caption (0-10).
    {"ZK_Wid_Pic -w %i -h %i -l 0 -t 0 -res bgnd", -1, -1, nullptr, {858, 280}},
    {"ZK_Wid_Pic -w 10 -h 10 -l 0 -t 0 -res alt", -1, -1, nullptr, {}},
    {"ZK_Wid_Pic -w %i -h 10 -l 10 -t 0 -res amt", -1, -1, nullptr, {838}},
    {"ZK_Wid_Pic -w 10 -h 10 -l %i -t 0 -res art", -1, -1, nullptr, {848}},
    {"ZK_Wid_Pic -w 10 -h %i -l 0 -t 10 -res alm", -1, -1, nullptr, {260}},
    {"ZK_Wid_Pic -w 10 -h %i -l %i -t 10 -res arm", -1, -1, nullptr, {260, 848}},
    {"ZK_Wid_Pic -w 10 -h 10 -l 0 -t %i -res alb", -1, -1, nullptr, {270}},
    {"ZK_Wid_Pic -w %i -h 10 -l 10 -t %i -res amb", -1, -1, nullptr, {838, 270}},
    {"ZK_Wid_Pic -w 10 -h 10 -l %i -t %i -res arb", -1, -1, nullptr, {848, 270}},
    {"ZK_Wid_Pic -l 48 -t 11 -res ruxabanner", -1, -1, nullptr, {}},
    {"ZK_Wid_Text -l 10 -t 40 -h 14 -text %s -w 240", -1, -1, "Korvessa Emulation", {}},

    // Preset bar (frame 11-19, others 20-26).
    ZK_LAYOUT_FRAME(263, 10, 585, 46),
    {ZK_LAYOUT_PIC "t_preset", -1, -1, nullptr, {277, 20}},
    {"ZK_Wid_Butt -w 40 -h 24 -l %i -t %i -res load -val 0 -var %o -dat %o", kLoadButton, -1, nullptr, {760, 21}},
    {"ZK_Wid_Butt -w 40 -h 24 -l %i -t %i -res save -val 0 -var %o -dat %o", kSaveButton, -1, nullptr, {800, 21}},
    {"ZK_Wid_Butt -w 40 -h 24 -l %i -t %i -res last -val 0 -var %o -dat %o", kLastButton, -1, nullptr, {453, 21}},
    {"ZK_Wid_Butt -w 40 -h 24 -l %i -t %i -res next -val 0 -var %o -dat %o", kNextButton, -1, nullptr, {683, 21}},
    {"ZK_Wid_Text -w 190 -h 24 -l %i -t %i -text start", -1, -1, nullptr, {493, 21}},
    {"ZK_Wid_Text -w 70 -h 24 -l %i -t %i -text original", -1, -1, nullptr, {353, 21}},

    // Limiter (frame 27-35, others 36-70).
    ZK_LAYOUT_FRAME(10, 62, 247, 208),
    {ZK_LAYOUT_BUTT, kLimiterState, -1, nullptr, {21, 73}},
    {ZK_LAYOUT_PIC "t_limit", -1, -1, nullptr, {63, 72}},
    {ZK_LAYOUT_PIC "t_spl_freq", -1, kLimiterState, nullptr, {160, 168}},
    {ZK_LAYOUT_KNOB "-mn 200. -mx 1500. -var %o -dat %o", kSplitFrequency, kLimiterState, nullptr, {170, 180}},
    {ZK_LAYOUT_PIC "s_lohi", -1, kLimiterState, nullptr, {218, 168}},
    {"ZK_Wid_Knob -w 32 -h 32 -l %i -t %i -mn -10. -mx 10. -res knob -var %o -dat %o",
     kLfHfBalance, kLimiterState, nullptr, {215, 180}},
    {ZK_LAYOUT_PIC "s_adf", -1, kLimiterState, nullptr, {216, 217}},
    {ZK_LAYOUT_KNOB "-mn 15. -mx 100. -var %o -dat %o", kAmplitudeDetectorFrequency, kLimiterState, nullptr,
     {214, 229}},
    {ZK_LAYOUT_PIC "s_ado", -1, kLimiterState, nullptr, {171, 217}},
    {ZK_LAYOUT_KNOB "-mn 0. -mx 1. -var %o -dat %o", kAmplitudeDetectorOrder, kLimiterState, nullptr, {170, 229}},
    {ZK_LAYOUT_PIC "s_delay", -1, kLimiterState, nullptr, {110, 217}},
    {ZK_LAYOUT_KNOB "-mn 0. -mx 2. -var %o -dat %o", kCompressionPredelay, kLimiterState, nullptr, {109, 229}},
    {ZK_LAYOUT_METER_BACK, -1, kLimiterState, nullptr, {220, 115}},
    {ZK_LAYOUT_METER, -1, kLimiterState, nullptr, {220, 115}},
    {ZK_LAYOUT_PIC "i1tb", -1, kLimiterState, nullptr, {115, 73}},
    {ZK_LAYOUT_METER, -1, kLimiterState, nullptr, {115, 73}},
    {ZK_LAYOUT_BUTT, kAmplitudeSource, kLimiterState, nullptr, {164, 137}},
    {ZK_LAYOUT_BUTT, kLimitLf, kLimiterState, nullptr, {164, 92}},
    {ZK_LAYOUT_BUTT, kLimitHf, kLimiterState, nullptr, {164, 74}},
    {ZK_LAYOUT_PIC "t_limit_lf", -1, kLimiterState, nullptr, {207, 98}},
    {ZK_LAYOUT_PIC "t_limit_hf", -1, kLimiterState, nullptr, {207, 80}},
    {ZK_LAYOUT_PIC "t_source_lf_hf", -1, kLimiterState, nullptr, {159, 124}},
    {ZK_LAYOUT_PIC "t_sustain", -1, kLimiterState, nullptr, {25, 159}},
    {"ZK_Wid_Knob -w 120 -h 24 -l %i -t %i -res tune -mn 0 -mx -55 -var %o -dat %o", kSustain, kLimiterState, nullptr,
     {21, 183}},
    {ZK_LAYOUT_PIC "s_inout", -1, kLimiterState, nullptr, {111, 128}},
    {ZK_LAYOUT_KNOB "-mn -40 -mx 0 -var %o -dat %o", kLimiterOutput, kLimiterState, nullptr, {110, 140}},
    {ZK_LAYOUT_PIC "s_knee", -1, kLimiterState, nullptr, {23, 217}},
    {ZK_LAYOUT_KNOB "-mn 0.05 -mx 1. -var %o -dat %o", kLimiterKnee, kLimiterState, nullptr, {21, 229}},
    {ZK_LAYOUT_PIC "s_level", -1, kLimiterState, nullptr, {67, 217}},
    {ZK_LAYOUT_KNOB "-mn -50 -mx 0 -var %o -dat %o", kAddAfterDistortion, kLimiterState, nullptr, {65, 229}},
    {ZK_LAYOUT_PIC "s_attack", -1, kLimiterState, nullptr, {19, 107}},
    {ZK_LAYOUT_KNOB "-mn 100 -mx 2 -var %o -dat %o", kAttack, kLimiterState, nullptr, {21, 119}},
    {ZK_LAYOUT_PIC "s_release", -1, kLimiterState, nullptr, {64, 107}},
    {ZK_LAYOUT_KNOB "-mn 100 -mx 2 -var %o -dat %o", kRelease, kLimiterState, nullptr, {65, 119}},
    {"ZK_Wid_Pic -w 16 -h 196 -l %i -t %i -res point", -1, kLimiterState, nullptr, {144, 70}},

    // Overdrive (frame 71-79, others 80-97).
    ZK_LAYOUT_FRAME(263, 62, 142, 208),
    {ZK_LAYOUT_BUTT, kOverdriveState, -1, nullptr, {274, 73}},
    {ZK_LAYOUT_PIC "t_drive", -1, -1, nullptr, {316, 72}},
    {ZK_LAYOUT_METER_BACK, -1, kOverdriveState, nullptr, {368, 73}},
    {ZK_LAYOUT_METER, -1, kOverdriveState, nullptr, {368, 73}},
    {ZK_LAYOUT_PIC "s_inout", -1, kOverdriveState, nullptr, {364, 128}},
    {ZK_LAYOUT_KNOB "-mn -40 -mx 0 -var %o -dat %o", kOutputLevel, kOverdriveState, nullptr, {363, 140}},
    {ZK_LAYOUT_PIC "s_tone", -1, kOverdriveState, nullptr, {276, 107}},
    {ZK_LAYOUT_KNOB "-mn 200 -mx 1500 -var %o -dat %o", kPrefilterFrequency, kOverdriveState, nullptr, {274, 119}},
    {ZK_LAYOUT_PIC "s_band", -1, kOverdriveState, nullptr, {320, 107}},
    {ZK_LAYOUT_KNOB "-mn 0.1 -mx 0.6 -var %o -dat %o", kPrefilterBandwidth, kOverdriveState, nullptr, {318, 119}},
    {ZK_LAYOUT_PIC "t_color", -1, kOverdriveState, nullptr, {278, 163}},
    {"ZK_Wid_Knob -w 120 -h 24 -l %i -t %i -res tune -mn 0 -mx -73 -var %o -dat %o",
     kLimitLevel, kOverdriveState, nullptr, {274, 183}},
    {ZK_LAYOUT_PIC "s_knee", -1, kOverdriveState, nullptr, {277, 217}},
    {ZK_LAYOUT_KNOB "-mn 0.01 -mx 0.99 -var %o -dat %o", kOverdriveKnee, kOverdriveState, nullptr, {274, 229}},
    {ZK_LAYOUT_PIC "s_asymmetry", -1, kOverdriveState, nullptr, {320, 211}},
    {ZK_LAYOUT_BUTT, kAsymmetry, kOverdriveState, nullptr, {316, 235}},
    {ZK_LAYOUT_PIC "s_feedback", -1, kOverdriveState, nullptr, {364, 209}},
    {ZK_LAYOUT_KNOB "-mn 0.001 -mx 0.06 -var %o -dat %o", kCompensation, kOverdriveState, nullptr, {362, 229}},

    // Reverb and output (frame 98-106, others 107-132). The output stage is not switched.
    ZK_LAYOUT_FRAME(646, 62, 202, 208),
    {ZK_LAYOUT_BUTT, kReverbState, -1, nullptr, {657, 73}},
    {ZK_LAYOUT_PIC "t_room", -1, -1, nullptr, {699, 79}},
    {ZK_LAYOUT_METER_BACK, -1, -1, nullptr, {751, 73}},
    {ZK_LAYOUT_METER, -1, -1, nullptr, {751, 73}},
    {ZK_LAYOUT_PIC "s_inout", -1, -1, nullptr, {747, 128}},
    {ZK_LAYOUT_KNOB "-mn -50 -mx 6 -var %o -dat %o", kMainOutput, -1, nullptr, {746, 140}},
    {ZK_LAYOUT_PIC "s_tone", -1, kReverbState, nullptr, {659, 107}},
    {ZK_LAYOUT_KNOB "-mn 100 -mx 3000 -var %o -dat %o", kRoomTone, kReverbState, nullptr, {657, 119}},
    {ZK_LAYOUT_PIC "s_band", -1, kReverbState, nullptr, {703, 107}},
    {ZK_LAYOUT_KNOB "-mn 0.1 -mx 0.6 -var %o -dat %o", kRoomBandwidth, kReverbState, nullptr, {701, 119}},
    {ZK_LAYOUT_PIC "t_reverb", -1, kReverbState, nullptr, {661, 163}},
    {"ZK_Wid_Knob -w 120 -h 24 -l %i -t %i -res tune -mn -40 -mx 0 -var %o -dat %o", kRoomAmount, kReverbState, nullptr,
     {657, 183}},
    {ZK_LAYOUT_PIC "s_begin", -1, kReverbState, nullptr, {656, 217}},
    {ZK_LAYOUT_KNOB "-mn 0 -mx 1 -var %o -dat %o", kFirstDelaysBegin, kReverbState, nullptr, {657, 229}},
    {ZK_LAYOUT_PIC "s_length", -1, kReverbState, nullptr, {698, 217}},
    {ZK_LAYOUT_KNOB "-mn 0 -mx 1 -var %o -dat %o", kFirstDelaysLength, kReverbState, nullptr, {701, 229}},
    {ZK_LAYOUT_PIC "s_tail", -1, kReverbState, nullptr, {751, 217}},
    {ZK_LAYOUT_KNOB "-mn 0 -mx 1 -var %o -dat %o", kTailLevel, kReverbState, nullptr, {746, 229}},
    {"ZK_Wid_Pic -w 16 -h 196 -l %i -t %i -res point", -1, kReverbState, nullptr, {780, 70}},
    {ZK_LAYOUT_BUTT, kSingingRoom, kReverbState, nullptr, {799, 73}},
    {ZK_LAYOUT_KNOB "-mn 0 -mx 200 -var %o -dat %o", kSinging, kReverbState, nullptr, {806, 119}},
    {ZK_LAYOUT_PIC "t_sing", -1, kReverbState, nullptr, {808, 103}},
    {ZK_LAYOUT_KNOB "-mn -1.3 -mx 1.3 -var %o -dat %o", kPan, -1, nullptr, {806, 180}},
    {ZK_LAYOUT_PIC "t_pan", -1, -1, nullptr, {810, 168}},
    {ZK_LAYOUT_KNOB "-mn 0 -mx .6 -var %o -dat %o", kStereoExtend, -1, nullptr, {806, 229}},
    {ZK_LAYOUT_PIC "t_extend", -1, -1, nullptr, {800, 217}},

    // Equalizer (frame 133-141, others 142-153).
    ZK_LAYOUT_FRAME(411, 62, 229, 98),
    {ZK_LAYOUT_BUTT, kEqualizerState, -1, nullptr, {422, 73}},
    {ZK_LAYOUT_PIC "t_equalizer", -1, -1, nullptr, {464, 72}},
    {ZK_LAYOUT_PIC "s_low", -1, kEqualizerState, nullptr, {426, 107}},
    {ZK_LAYOUT_KNOB "-mn -1. -mx 1. -var %o -dat %o", kLfLevel, kEqualizerState, nullptr, {422, 119}},
    {ZK_LAYOUT_PIC "s_high", -1, kEqualizerState, nullptr, {513, 107}},
    {ZK_LAYOUT_KNOB "-mn -1. -mx 1. -var %o -dat %o", kHfLevel, kEqualizerState, nullptr, {510, 119}},
    {ZK_LAYOUT_PIC "s_middle", -1, kEqualizerState, nullptr, {463, 107}},
    {ZK_LAYOUT_KNOB "-mn -1. -mx 1. -var %o -dat %o", kMfLevel, kEqualizerState, nullptr, {466, 119}},
    {ZK_LAYOUT_PIC "s_middle_freq", -1, kEqualizerState, nullptr, {551, 96}},
    {ZK_LAYOUT_KNOB "-mn 400. -mx 1000. -var %o -dat %o", kMiddleFrequency, kEqualizerState, nullptr, {554, 119}},
    {ZK_LAYOUT_PIC "s_middle_width", -1, kEqualizerState, nullptr, {596, 96}},
    {ZK_LAYOUT_KNOB "-mn .9 -mx .3 -var %o -dat %o", kMiddleWidth, kEqualizerState, nullptr, {598, 119}},

    // Speaker (frame 154-162, others 163-181): eight type buttons in 4 columns and 2 rows, their
    // labels, and the response display.
    ZK_LAYOUT_FRAME(411, 166, 229, 104),
    {ZK_LAYOUT_BUTT, kSpeakerState, -1, nullptr, {422, 177}},
    {ZK_LAYOUT_PIC "t_speaker", -1, -1, nullptr, {464, 176}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonFirst, kSpeakerState, nullptr, {422, 210}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonFirst + 1, kSpeakerState, nullptr, {475, 210}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonFirst + 2, kSpeakerState, nullptr, {528, 210}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonFirst + 3, kSpeakerState, nullptr, {581, 210}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonFirst + 4, kSpeakerState, nullptr, {422, 236}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonFirst + 5, kSpeakerState, nullptr, {475, 236}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonFirst + 6, kSpeakerState, nullptr, {528, 236}},
    {ZK_LAYOUT_SPEAKER, kSpeakerButtonLast, kSpeakerState, nullptr, {581, 236}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_1", {463, 216}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_2", {516, 216}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_3", {569, 216}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_4", {622, 216}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_5", {463, 242}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_6", {516, 242}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_7", {569, 242}},
    {"ZK_Wid_Pic -res %s -l %i -t %i", -1, kSpeakerState, "s_8", {622, 242}},
    {"ZK_Wid_Pal -w 67 -h 21 -l %i -t %i -res i67x21", -1, kSpeakerState, nullptr, {556, 179}},
};

#undef ZK_LAYOUT_FRAME
#undef ZK_LAYOUT_BUTT
#undef ZK_LAYOUT_SPEAKER
#undef ZK_LAYOUT_PIC
#undef ZK_LAYOUT_KNOB
#undef ZK_LAYOUT_METER_BACK
#undef ZK_LAYOUT_METER

// Attach positions that other parts of the application address directly.
inline constexpr int32_t zk_wid_load = 21;
inline constexpr int32_t zk_wid_save = 22;
inline constexpr int32_t zk_wid_last = 23;
inline constexpr int32_t zk_wid_next = 24;
inline constexpr int32_t zk_wid_preset_name = 25;   // the current program's display name
inline constexpr int32_t zk_wid_change_state = 26;  // "original" or "changed"
inline constexpr int32_t zk_wid_speaker_first = 165;  // speaker type j is at zk_wid_speaker_first + j
inline constexpr int32_t zk_speaker_types = 8;
inline constexpr int32_t zk_wid_response = 181;     // the speaker response display
// The four level meters, in the meter feed's rotation: band levels, limiter, overdrive, output.
inline constexpr int32_t zk_wid_meter[4] = {49, 51, 83, 110};

// Palette lines: meter m owns lines 2m (line A) and 2m + 1 (line B); band k of the response
// display owns line zk_line_response_first + k.
inline constexpr int32_t zk_line_response_first = 8;
inline constexpr int32_t zk_response_bands = 17;
inline constexpr const char* zk_meter_line_command[2] = {
    "ZK_Wid_Pal %o -ln %o -cg 0x000000FF -ch r -bg 0x00606060 -mn 1 -mx 8 -fg 0xFFC0E0FF -rl .875 "
    "-rg 0xFFFF4040 -level 0",
    "ZK_Wid_Pal %o -ln %o -cg 0x000000FF -ch r -bg 0x00606060 -mn 17 -mx 24 -fg 0xFFC0E0FF -rl .875 "
    "-rg 0xFFFF4040 -level 0",
};
inline constexpr const char* zk_response_line_command =
    "ZK_Wid_Pal %o -ln %o -cg %i -ch r -bg 0xFF000000 -mn 0 -mx 9 -fg 0xFFC0E0FF -rl 1. -rg 0xFFC58FAD";

// The widget bound to each record (a parameter's own knob or button, a control record's button),
// or -1 for records without one ("Speaker type" shows itself on the eight buttons of records 45-52).
inline constexpr std::array<int32_t, zk_record_count> zk_record_widget = [] {
    std::array<int32_t, zk_record_count> r{};
    for (auto& w : r) w = -1;
    for (int32_t i = 0; i < zk_widget_count; ++i)
        if (zk_layout[i].record >= 0) r[static_cast<std::size_t>(zk_layout[i].record)] = i;
    return r;
}();

// Where things are bound also tells the preset bar and the state buttons apart.
static_assert(zk_record_widget[kLoadButton] == zk_wid_load && zk_record_widget[kSaveButton] == zk_wid_save);
static_assert(zk_record_widget[kLastButton] == zk_wid_last && zk_record_widget[kNextButton] == zk_wid_next);
static_assert(zk_record_widget[kSpeakerButtonFirst] == zk_wid_speaker_first &&
              zk_record_widget[kSpeakerButtonLast] == zk_wid_speaker_first + zk_speaker_types - 1);

// Whether widget i is enabled and disabled by the state parameter p.
constexpr bool zk_layout_switched(int32_t i, int32_t p) { return zk_layout[i].switchedBy == p; }

// Creates the editor's widgets into the application's widget slots, in attach order, with the
// palette lines of the meters and the response display. Called once by init, on the host's main
// thread, after the signal chain and before the records are set up.
void zk_build_editor(ZK_Application& app);

// What zk_build_editor fills: 182 widget slots, the 25 palette lines, the 57 records to bind and
// the user data the bound widgets pass along ("-dat").
struct zk_editor_targets {
    ZK_Wid** widgets;
    ZK_Wid_Pal_Line* const* lines;
    ZK_value* const* records;
    void* data;
};
void zk_build_editor_widgets(const zk_editor_targets& targets);
