// The Linux text layer: renders with FreeType from the font embedded as a resource, so that the editor
// looks the same on every Linux desktop, whatever fonts it has.
#pragma once
#include "ZK/gui/wid_text_base.h"

class ZK_Wid_Text_FreeType : public ZK_Wid_Text_Base {
public:
    // Called by paints (under the paint lock) and by refresh (under the widget's update lock).
    void render() override;
    void fontChanged() override;

private:
    // The font in force: none until a name and a size have been given, then its size and weight.
    bool fontCreated_ = false;
    int32_t fontSize_ = 0;
    bool fontBold_ = false;
};

using ZK_Wid_Text_Layer = ZK_Wid_Text_FreeType;
