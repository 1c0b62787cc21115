/*
 * Keeps the text properties and wraps the platform's glyph drawing. A new text only raises a flag,
 * and the next paint renders it; refresh renders at once under the widget's update and then asks
 * the window to redraw. Color and alignment raise no flag, so they show from the next rendering
 * on.
 */
#include "ZK/gui/wid_text_base.h"

#include <algorithm>

#include "ZK/gui/win.h"

void ZK_Wid_Text_Base::refresh() {
    {
        // The picture is read by paints on other threads (the meters paint from the audio thread).
        ZK_Wid_Update update(*this, true);
        if (!update.ok()) return;
        render();
    }
    // Asked for after the update has ended, so the lock is not held during the redraw.
    if (ZK_Win* w = window.load()) w->redraw(rect());
}

void ZK_Wid_Text_Base::draw(ZK_Pic<ZK_Pix_A32>& dst, int32_t x, int32_t y, const ZK_Rect& local) {
    // Renders without opening an update of its own, unlike refresh, which paints must not call.
    if (textChanged.load()) render();
    ZK_Wid_Pic::draw(dst, x, y, local);
}

bool ZK_Wid_Text_Base::beginRender() {
    // A detached widget is not rendered.
    if (!window.load()) return false;
    if (pic.width != width || pic.height != height || !pic.pixels) pic.resize(width, height);
    // Old glyphs must go, as endRender makes whatever is not 0 opaque.
    if (pic.pixels) std::fill(pic.pixels, pic.pixels + static_cast<size_t>(pic.width) * pic.height, ZK_Pix_A32{});
    return true;
}

void ZK_Wid_Text_Base::endRender() {
    // Drawn over black: the box vanishes, smoothed glyph edges stay as darker opaque pixels.
    const size_t n = pic.pixels ? static_cast<size_t>(pic.width) * pic.height : 0;
    // A pixel of 0x00010101 becomes 0xFF010101, while 0 stays fully transparent.
    for (size_t i = 0; i < n; ++i)
        if (pic.pixels[i].argb() != 0) pic.pixels[i].a = 255;
    textChanged.store(false);
}

ZK_value ZK_Wid_Text_Base::m_text(ZK_Wid_Text_Base* w, ZK_value v) {
    if (v.kind == ZK_KIND_TEXT && v.asText()) {
        ZK_Wid_Update update(*w, true);
        w->text = v.asText();
        w->textChanged.store(true);
    }
    return ZK_value::text(w->text.c_str());
}

ZK_value ZK_Wid_Text_Base::m_color(ZK_Wid_Text_Base* w, ZK_value v) {
    if (v.kind == ZK_KIND_INT || v.kind == ZK_KIND_POINTER) w->color = static_cast<int32_t>(static_cast<uint32_t>(v.value));
    return ZK_value::integer(w->color);
}

ZK_value ZK_Wid_Text_Base::m_font(ZK_Wid_Text_Base* w, ZK_value v) {
    // Giving the same name again does not call fontChanged; hasFont lets the first name through
    // even if it equals the initial string.
    if (v.kind == ZK_KIND_TEXT && v.asText() && (!w->hasFont || w->font != v.asText())) {
        ZK_Wid_Update update(*w, true);
        w->font = v.asText();
        w->hasFont = true;
        w->fontChanged();
    }
    return w->hasFont ? ZK_value::text(w->font.c_str()) : ZK_EMPTY;
}

ZK_value ZK_Wid_Text_Base::m_size(ZK_Wid_Text_Base* w, ZK_value v) {
    int32_t s;
    if (v.kind == ZK_KIND_INT && zk_get_int(v, s) && s != w->size) {
        ZK_Wid_Update update(*w, true);
        w->size = s;
        w->fontChanged();
    }
    return ZK_value::integer(w->size);
}

ZK_value ZK_Wid_Text_Base::m_horz(ZK_Wid_Text_Base* w, ZK_value v) {
    zk_get_int(v, w->horz);
    return ZK_value::integer(w->horz);
}

ZK_value ZK_Wid_Text_Base::m_bold(ZK_Wid_Text_Base* w, ZK_value v) {
    int32_t b;
    // Compared as 0 or 1, so repeating the present state leaves the font alone.
    if (zk_get_int(v, b) && b != (w->bold ? 1 : 0)) {
        ZK_Wid_Update update(*w, true);
        w->bold = b != 0;
        w->fontChanged();
    }
    return ZK_value::integer(w->bold ? 1 : 0);
}
