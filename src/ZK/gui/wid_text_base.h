// ZK_Wid_Text_Base: the portable part of the one-line text widget. It keeps the text properties; the
// platform layer renders them into the widget's picture (text over black, every non-black pixel made
// opaque), and ZK_Wid_Text adds the registration.
#pragma once
#include <atomic>
#include <string>

#include "ZK/gui/wid_pic.h"

class ZK_Wid_Text_Base : public ZK_Wid_Pic {
public:
    std::string text = "test string";
    int32_t color = 0xFFFFFF;  // a GDI colour, 0x00BBGGRR
    int32_t background = 0;    // no option changes it
    std::string font;          // empty: none
    bool hasFont = false;
    int32_t size = 0;          // character height in pixels
    int32_t horz = 0;          // 0 centred, positive right-aligned, negative left-aligned
    bool bold = false;
    // Set by "text", cleared by a rendering: draw renders first while it is set.
    std::atomic<bool> textChanged{true};

    // Called when the font name, size or boldness changes.
    virtual void fontChanged() {}

    // Renders under the widget's update lock, then repaints. Any thread but a paint.
    void refresh() override;
    // Renders first when the text changed since the last rendering. Called by paints.
    void draw(ZK_Pic<ZK_Pix_A32>& pic, int32_t x, int32_t y, const ZK_Rect& local) override;

    static ZK_value m_text(ZK_Wid_Text_Base* w, ZK_value v);
    static ZK_value m_color(ZK_Wid_Text_Base* w, ZK_value v);
    static ZK_value m_font(ZK_Wid_Text_Base* w, ZK_value v);
    static ZK_value m_size(ZK_Wid_Text_Base* w, ZK_value v);
    static ZK_value m_horz(ZK_Wid_Text_Base* w, ZK_value v);
    static ZK_value m_bold(ZK_Wid_Text_Base* w, ZK_value v);

protected:
    // What every platform's render does around the drawing of the glyphs: nothing while detached, the
    // picture sized to the widget and cleared to 0; afterwards every non-zero pixel made opaque.
    bool beginRender();
    void endRender();
};

// The option table of ZK_Wid_Text, without its factory (entry 0 is filled by ZK_Wid_Text).
#define ZK_WID_TEXT_OPTIONS(C)                                                                       \
    ZK_TABLE_OPTION(C, text), ZK_TABLE_OPTION(C, color), ZK_TABLE_OPTION(C, font), ZK_TABLE_OPTION(C, size), \
        ZK_TABLE_OPTION(C, horz), ZK_TABLE_OPTION(C, bold), ZK_TABLE_BASE(ZK_Wid::options)
