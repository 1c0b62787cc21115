/*
 * Recolours the segments of a meter in a display copy of the index picture. The first level on a
 * line scans the index for each segment's bounding box, and later levels use those boxes to
 * repaint just the segments that changed. The boxes are found once per line, so the picture, the
 * segment range, the channel and the key must be set before that first level. Pixels and the
 * remembered level change together under the widget's update, and the screen is refreshed after it
 * ends.
 */
#include "ZK/gui/wid_pal.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ZK/core/fixed.h"
#include "ZK/core/resource.h"
#include "ZK/gui/win.h"

ZK_Wid_Pal_Line::ZK_Wid_Pal_Line() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    // An inverted box: the first pixel found replaces the minimum, and a segment without pixels
    // makes the paint loops run zero times.
    for (Box& b : boxes) b = {INT32_MAX, INT32_MAX, 0, 0};
}

namespace {
ZK_Pix_A32 pix(int32_t argb) { return ZK_Pix_A32::from(static_cast<uint32_t>(argb)); }

// The index pixel with its segment byte and alpha cleared: what the line's key is compared with.
uint32_t keyed(ZK_Pix_A32 p, int32_t channel) {
    // For channel 2, 0xFF050A14 is segment 5 of the line whose key is 0x00000A14.
    p.channel(channel) = 0;
    p.a = 0;
    return p.argb();
}

// Byte by byte, alpha included: trunc((1 - frac) * background + frac * lit). A fraction outside 0..1
// (a level below the first segment) would leave the byte range; such a byte saturates.
ZK_Pix_A32 mix(ZK_Pix_A32 bg, ZK_Pix_A32 lit, float frac) {
    ZK_Pix_A32 out;
    for (int i = 0; i < 4; ++i) {
        // A background byte of 0 and a lit byte of 200 at a fraction of 0.25 give 50.
        const double v = (1.0 - static_cast<double>(frac)) * bg.channel(i) + static_cast<double>(frac) * lit.channel(i);
        out.channel(i) = static_cast<uint8_t>(std::clamp(zk_trunc_i32(v), 0, 255));
    }
    return out;
}

// Colour options are written in hexadecimal, which the scanner reads as a pointer: take its low word.
bool get_colour(const ZK_value& v, int32_t& out) {
    if (v.kind != ZK_KIND_INT && v.kind != ZK_KIND_POINTER) return false;
    // The cast keeps all 32 bits, so a colour with a high alpha is held as a negative number.
    out = static_cast<int32_t>(static_cast<uint32_t>(v.value));
    return true;
}
}  // namespace

void ZK_Wid_Pal::prepare(ZK_Wid_Pal_Line& l) {
    if (!index.pixels) return;
    // The limit of 2 keeps alpha from being taken as the segment number.
    const int32_t ch = std::clamp(l.channel, 0, 2);
    for (int32_t y = index.height - 1; y >= 0; --y) {
        const ZK_Pix_A32* row = index.row(y);
        for (int32_t x = 0; x < index.width; ++x) {
            const int32_t s = row[x].channel(ch);
            // The number comes from a byte, so it fits the 256 boxes even when first or last lies
            // outside 0..255.
            if (s < l.first || s > l.last || keyed(row[x], ch) != static_cast<uint32_t>(l.key)) continue;
            ZK_Wid_Pal_Line::Box& b = l.boxes[s];
            b.minX = std::min(b.minX, x);
            b.minY = std::min(b.minY, y);
            b.maxX = std::max(b.maxX, x);
            b.maxY = std::max(b.maxY, y);
        }
    }
}

// Expects i within 0..255, which drawLevel ensures by limiting its walk.
void ZK_Wid_Pal::paintSegment(const ZK_Wid_Pal_Line& l, int32_t i, ZK_Pix_A32 c) {
    const ZK_Wid_Pal_Line::Box& b = l.boxes[i];
    if (!index.pixels || !pic.pixels) return;
    const int32_t ch = std::clamp(l.channel, 0, 2);
    // The boxes came from the picture the line was first drawn on: stay inside both pictures.
    const int32_t x1 = std::min({b.maxX, index.width - 1, pic.width - 1});
    const int32_t y1 = std::min({b.maxY, index.height - 1, pic.height - 1});
    for (int32_t y = std::max(b.minY, 0); y <= y1; ++y) {
        const ZK_Pix_A32* src = index.row(y);
        ZK_Pix_A32* dst = pic.row(y);
        for (int32_t x = std::max(b.minX, 0); x <= x1; ++x) {
            const ZK_Pix_A32 p = src[x];
            // Boxes are rectangles and may overlap those of other segments or lines, so each pixel
            // is tested again.
            if (p.channel(ch) != i || keyed(p, ch) != static_cast<uint32_t>(l.key)) continue;
            ZK_Pix_A32 d = c;
            // The index alpha scales the colour's alpha, which keeps soft edges: 200 * 128 / 255
            // gives 100. The result replaces the old pixel instead of blending, so repeated levels
            // do not build up.
            d.a = static_cast<uint8_t>(c.a * p.a / 255);
            dst[x] = d;
        }
    }
}

int ZK_Wid_Pal::drawLevel(ZK_Wid_Pal_Line& l, float value, bool skip) {
    const bool attached = window.load() != nullptr;
    int owed = 0;
    if (!l.prepared) {
        // The first level finds the boxes, then paints the whole line unlit (and repaints for it).
        prepare(l);
        // Set before the nested call, which would otherwise come back here without end. Pretending
        // a full level makes the fall to 0 cover every segment.
        l.prepared = true;
        l.level = 1.0f;
        owed += drawLevel(l, 0.0f, false);
    }
    // Both ends count: 10..19 has 10 segments, so a level of 0.55 gives 15.5, lighting 10..14
    // fully and 15 by half. Level 1 gives 20, one past the last, which has no box and paints
    // nothing.
    const long double n = static_cast<long double>(l.last) - l.first + 1;
    const int32_t from = zk_trunc_i32(n * l.level + l.first);
    const float target = static_cast<float>(n * value + l.first);
    const int32_t to = zk_trunc_i32(target);
    const float frac = target - static_cast<float>(to);
    const bool rising = to > from;
    l.level = value;
    // Every segment between the two levels, inclusive; numbers outside 0..255 have no pixels. The order
    // of the walk does not matter, as each pixel belongs to one segment only.
    const int32_t lo = std::max(std::min(from, to), 0), hi = std::min(std::max(from, to), 255);
    const ZK_Pix_A32 bg = pix(l.background);
    for (int32_t i = lo; i <= hi; ++i) {
        // Runs from 0 at the first segment to 1 at the last. For 10..19 and a threshold of 0.8,
        // segment 17 (0.78) takes the foreground and 18 (0.89) the high colour. The 64-bit
        // differences cannot overflow.
        const float rel = static_cast<float>(static_cast<int64_t>(i) - l.first) / static_cast<float>(static_cast<int64_t>(l.last) - l.first);
        const ZK_Pix_A32 lit = pix(rel < l.threshold ? l.foreground : l.high);
        // The segment holding the level gets the mixture; the others become fully lit on a rise
        // and unlit on a fall.
        paintSegment(l, i, i == to ? mix(bg, lit, frac) : rising ? lit : bg);
    }
    if (!skip && attached) ++owed;
    return owed;
}

void ZK_Wid_Pal::level(float value, bool skip) {
    int owed = 0;
    {
        ZK_Wid_Update update(*this, true);
        // Leaving here changes neither the pixels nor the remembered level, so the next level
        // still starts from what is shown.
        if (!update.ok() || !line) return;
        owed = drawLevel(*line, value, skip);
    }
    while (owed-- > 0) refresh();
}

void ZK_Wid_Pal::levelNoWait(float value) {
    int owed = 0;
    {
        ZK_Wid_Update update(*this, false);
        if (!update.ok() || !line) return;
        owed = drawLevel(*line, value, false);
    }
    // Uses the window's own non-waiting redraw instead of refresh.
    ZK_Win* w = window.load();
    while (w && owed-- > 0) w->redrawNoWait(rect());
}

ZK_value ZK_Wid_Pal::m_res(ZK_Wid_Pal* w, ZK_value v) {
    if (v.kind == ZK_KIND_TEXT && v.asText()) {
        // Held over both the mapping and the copy, so that the two pictures change as one step for
        // other updates.
        ZK_Wid_Update update(*w, true);
        const char* name = w->res_.take(v);
        if (update.ok() && w->index.map(ZK_resource(name))) {
            if (w->pic.width != w->index.width || w->pic.height != w->index.height) w->pic.resize(w->index.width, w->index.height);
            // The display starts as a copy of the index, so pixels that belong to no line keep the
            // resource's colours.
            if (w->pic.pixels)
                std::memcpy(w->pic.pixels, w->index.pixels, sizeof(ZK_Pix_A32) * static_cast<size_t>(w->pic.width) * w->pic.height);
        }
    }
    return w->res_.answer();
}

// Each of these options works on the current line and answers empty without one. A value that
// cannot be read changes nothing and just fetches the field.
#define ZK_PAL_LINE_OPTION(NAME, FIELD, READ, ANSWER, TYPE) \
    ZK_value ZK_Wid_Pal::m_##NAME(ZK_Wid_Pal* w, ZK_value v) { \
        if (!w->line) return ZK_EMPTY;                          \
        TYPE x;                                                 \
        if (READ(v, x)) w->line->FIELD = x;                     \
        return ZK_value::ANSWER(w->line->FIELD);                \
    }
ZK_PAL_LINE_OPTION(mn, first, zk_get_int, integer, int32_t)
ZK_PAL_LINE_OPTION(mx, last, zk_get_int, integer, int32_t)
ZK_PAL_LINE_OPTION(rl, threshold, zk_get_real, real, float)
ZK_PAL_LINE_OPTION(bg, background, get_colour, integer, int32_t)
ZK_PAL_LINE_OPTION(fg, foreground, get_colour, integer, int32_t)
ZK_PAL_LINE_OPTION(rg, high, get_colour, integer, int32_t)
ZK_PAL_LINE_OPTION(cg, key, get_colour, integer, int32_t)
#undef ZK_PAL_LINE_OPTION

ZK_value ZK_Wid_Pal::m_ch(ZK_Wid_Pal* w, ZK_value v) {
    static const char* const letters[] = {"b", "g", "r"};
    ZK_Wid_Pal_Line* l = w->line;
    if (!l) return ZK_EMPTY;
    if (v.kind == ZK_KIND_TEXT && v.asText()) {
        // Only the first letter counts; an unknown one keeps the channel, yet the key is still
        // cleared below.
        const char c = v.asText()[0];
        if (c == 'b') l->channel = 0;
        if (c == 'g') l->channel = 1;
        if (c == 'r') l->channel = 2;
        // Only here does the key lose its segment byte and alpha: "ch" comes after "cg".
        ZK_Pix_A32 k = pix(l->key);
        // With "r", a key of 0xFFFF8040 becomes 0x00008040, the form keyed() produces.
        k.channel(std::clamp(l->channel, 0, 2)) = 0;
        k.a = 0;
        l->key = static_cast<int32_t>(k.argb());
    }
    return ZK_value::text(letters[std::clamp(l->channel, 0, 2)]);
}

// Selects the line for the options and levels that follow, so it must come before them. The widget
// keeps just the pointer; boxes and level live in the line, so one widget can serve several meters
// in turn.
ZK_value ZK_Wid_Pal::m_ln(ZK_Wid_Pal* w, ZK_value v) {
    void* p;
    if (zk_get_reference(v, p)) w->line = static_cast<ZK_Wid_Pal_Line*>(p);
    return zk_reference(w->line);
}

ZK_value ZK_Wid_Pal::m_level(ZK_Wid_Pal* w, ZK_value v) {
    float f;
    if (zk_get_real(v, f)) w->level(f, false);
    return ZK_EMPTY;
}

const ZK_option ZK_Wid_Pal::options[] = {
    ZK_TABLE_FACTORY(ZK_Wid_Pal),
    ZK_TABLE_OPTION(ZK_Wid_Pal, res),
    ZK_TABLE_OPTION(ZK_Wid_Pal, mn),
    ZK_TABLE_OPTION(ZK_Wid_Pal, rl),
    ZK_TABLE_OPTION(ZK_Wid_Pal, mx),
    ZK_TABLE_OPTION(ZK_Wid_Pal, bg),
    ZK_TABLE_OPTION(ZK_Wid_Pal, fg),
    ZK_TABLE_OPTION(ZK_Wid_Pal, rg),
    ZK_TABLE_OPTION(ZK_Wid_Pal, cg),
    ZK_TABLE_OPTION(ZK_Wid_Pal, ch),
    ZK_TABLE_OPTION(ZK_Wid_Pal, ln),
    ZK_TABLE_OPTION(ZK_Wid_Pal, level),
    ZK_TABLE_BASE(ZK_Wid::options),
};
