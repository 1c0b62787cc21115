// ZK_Wid_Pal: bar meters drawn by recolouring an index picture. In one colour channel each meter pixel
// carries its segment number, the other channels a key naming its meter (line). A ZK_Wid_Pal_Line
// describes one meter and remembers the level it shows; a new level repaints only the segments between
// the old level and the new one.
#pragma once
#include <cstdint>

#include "ZK/gui/wid_pic.h"

struct ZK_Wid_Pal_Line {
    struct Box {
        int32_t minX, minY, maxX, maxY;
    };
    int32_t background;  // "bg": unlit segments, 0xAARRGGBB
    int32_t key;         // "cg": an index pixel's colour once its segment byte and alpha are cleared
    int32_t foreground;  // "fg": lit segments below the threshold
    int32_t high;        // "rg": lit segments at or above the threshold
    int32_t channel;     // "ch": 0 blue, 1 green, 2 red; the byte that holds the segment number
    float level;         // the level shown, normally 0..1
    float threshold;     // "rl": relative segment position from which lit segments take the high colour
    int32_t first;       // "mn"
    int32_t last;        // "mx"
    bool prepared;       // whether the boxes have been computed
    Box boxes[256];      // bounding box of each segment number's pixels

    // Clears every field and empties every box.
    ZK_Wid_Pal_Line();
};

class ZK_Wid_Pal : public ZK_Wid_Pic {
public:
    ZK_Pic<ZK_Pix_A32> index;       // the resource, mapped; pic is the display picture that is drawn
    ZK_Wid_Pal_Line* line = nullptr;  // the line the line options and levels apply to

    // Draws the current line at value; unless skip, refreshes the widget when attached. Waits for the
    // paint lock (up to the paint wait). Host main thread or parameter thread.
    void level(float value, bool skip);
    // The same for the audio thread: never waits. When the paint lock is busy this level is dropped
    // whole (pixels and line stay consistent) and the next feed draws from the level still shown; when
    // only the screen copy is busy, the next paint shows the new state.
    void levelNoWait(float value);

    static ZK_value m_res(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_mn(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_rl(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_mx(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_bg(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_fg(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_rg(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_cg(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_ch(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_ln(ZK_Wid_Pal* w, ZK_value v);
    static ZK_value m_level(ZK_Wid_Pal* w, ZK_value v);
    static const ZK_option options[];

private:
    // The pixel work of level, with the lock already held; answers how many widget refreshes it owes.
    int drawLevel(ZK_Wid_Pal_Line& l, float value, bool skip);
    void prepare(ZK_Wid_Pal_Line& l);
    void paintSegment(const ZK_Wid_Pal_Line& l, int32_t i, ZK_Pix_A32 c);
};
