// The editor's pictures, drawn procedurally. Each family of pictures lives in its own file and adds
// its finished pictures to the set that the generator writes out.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

struct Picture {
    std::string name;            // the resource name
    std::vector<Canvas> frames;  // one frame: a "ZKIF" picture; more (or a strip): "ZKVF"
    bool strip = false;
};
using Pictures = std::vector<Picture>;

// The shared palette of the amplifier's faceplate.
namespace tone {
inline const Rgba cream = rgb(236, 226, 198);
inline const Rgba ink = rgb(232, 220, 188);
inline const Rgba brass = rgb(196, 160, 96);
}  // namespace tone

void draw_faceplate(Pictures& out);  // "bgnd", the window border and the panel frames, "point"
void draw_banner(Pictures& out);     // "ruxabanner"
void draw_lettering(Pictures& out);  // the "t_*" titles and "s_*" labels
void draw_knobs(Pictures& out);      // "knob" and "tune"
void draw_buttons(Pictures& out);    // "but", "last", "next", "load", "save"
void draw_meters(Pictures& out);     // "i1tb", "i1ti", "i67x21"

}  // namespace art
