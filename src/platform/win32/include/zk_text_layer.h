// The Win32 text layer: GDI draws the line into the widget's DIB section through a memory context of
// the widget's own, with a font made by CreateFontA once a name and a size are set.
#pragma once
#include "ZK/gui/wid_text_base.h"

class ZK_Wid_Text_Win32 : public ZK_Wid_Text_Base {
public:
    ~ZK_Wid_Text_Win32() override;
    // Called by paints (under the paint lock) and by refresh (under the widget's update lock).
    void render() override;
    // Called by the "font", "size" and "bold" options.
    void fontChanged() override;

private:
    void* font_ = nullptr;  // HFONT, none until one could be created
};

using ZK_Wid_Text_Layer = ZK_Wid_Text_Win32;
