// Section titles ("t_*") and knob labels ("s_*"): cream lettering engraved into the plate, on a
// transparent ground so that the plate's brushing shows between the letters.
#include "artwork.h"
#include "text.h"

namespace art {
namespace {

// One picture: its resource name, its fixed size in pixels and one string for each line of text.
struct Label {
    const char* name;
    int width, height;
    std::vector<std::string> lines;
};

// Pictures are added in this order. The height also selects the lettering style in draw_lettering,
// so changing it can alter the letters as well as the box.
const Label labels[] = {
    {"t_equalizer", 80, 24, {"EQUALIZER"}},
    {"t_speaker", 68, 24, {"SPEAKER"}},
    {"t_sustain", 65, 24, {"SUSTAIN"}},
    {"t_preset", 55, 24, {"PRESET"}},
    {"t_drive", 45, 24, {"DRIVE"}},
    {"t_limit", 38, 24, {"LIMIT"}},
    {"t_reverb", 51, 16, {"REVERB"}},
    {"t_color", 41, 16, {"COLOR"}},
    {"t_room", 41, 13, {"ROOM"}},
    {"t_spl_freq", 49, 11, {"SPLIT FREQ"}},
    {"t_source_lf_hf", 55, 9, {"SOURCE LF/HF"}},
    {"t_limit_lf", 40, 9, {"LIMIT LF"}},
    {"t_limit_hf", 37, 9, {"LIMIT HF"}},
    {"t_extend", 38, 9, {"EXTEND"}},
    {"t_sing", 24, 11, {"SING"}},
    {"t_pan", 21, 9, {"PAN"}},
    {"s_middle_freq", 37, 22, {"MID", "FREQ"}},
    {"s_asymmetry", 35, 22, {"ASYM-", "METRY"}},
    {"s_middle_width", 37, 20, {"MID", "WIDTH"}},
    {"s_feedback", 30, 20, {"FEED", "BACK"}},
    {"s_length", 38, 11, {"LENGTH"}},
    {"s_release", 45, 9, {"RELEASE"}},
    {"s_begin", 31, 11, {"BEGIN"}},
    {"s_delay", 31, 11, {"DELAY"}},
    {"s_attack", 37, 9, {"ATTACK"}},
    {"s_middle", 36, 9, {"MIDDLE"}},
    {"s_ado", 33, 9, {"AD ORD"}},
    {"s_inout", 33, 9, {"IN  OUT"}},
    {"s_high", 24, 11, {"HIGH"}},
    {"s_adf", 29, 9, {"AD FRQ"}},
    {"s_level", 29, 9, {"LEVEL"}},
    {"s_band", 28, 9, {"BAND"}},
    {"s_knee", 28, 9, {"KNEE"}},
    {"s_lohi", 27, 9, {"LO/HI"}},
    {"s_tone", 27, 9, {"TONE"}},
    {"s_low", 23, 9, {"LOW"}},
    {"s_tail", 19, 9, {"TAIL"}},
    {"s_1", 4, 9, {"1"}},
    {"s_2", 6, 9, {"2"}},
    {"s_3", 6, 9, {"3"}},
    {"s_4", 6, 9, {"4"}},
    {"s_5", 6, 9, {"5"}},
    {"s_6", 6, 9, {"6"}},
    {"s_7", 6, 9, {"7"}},
    {"s_8", 6, 9, {"8"}},
};

}  // namespace

void draw_lettering(Pictures& out) {
    for (const Label& l : labels) {
        // The canvas starts fully transparent and no ground is painted here before engraving.
        Canvas c(l.width, l.height);
        // A fresh style for each label keeps one label's settings from carrying over to the next.
        Lettering style;
        style.ink = tone::ink;
        // The height decides, not the name's prefix. "t_room", 13 tall, takes the other branch,
        // while the two-line "s_*" labels, 20 or 22 tall, take this one and keep its tracking.
        if (l.height >= 16) {  // titles: larger, spaced capitals
            style.max_height = l.height >= 24 ? 15 : 12;
            style.tracking = 1.0f;
        } else {  // knob labels: one size for all, whatever the height of their picture
            // "t_room" gets 11 here; the pictures 9 or 11 tall get 9.
            style.max_height = l.height > 11 ? 11 : 9;
            style.shadow = rgb(0, 0, 0, 0.6f);
        }
        // Must follow the branch above, whose value it replaces: "s_middle_freq", 22 tall, is
        // first given 12 and then 9, so that two lines share the height.
        if (l.lines.size() > 1) style.max_height = 9;
        engrave(c, l.lines, style);
        out.push_back({l.name, {c}});
    }
}

}  // namespace art
