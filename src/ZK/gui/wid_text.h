// ZK_Wid_Text: the text widget that commands create. It derives from the platform's rendering layer
// (GDI on Windows, FreeType elsewhere) and adds nothing but its registration.
#pragma once
#include "ZK/gui/wid_text_base.h"
#include "zk_text_layer.h"

class ZK_Wid_Text : public ZK_Wid_Text_Layer {
public:
    static const ZK_option options[];
};
