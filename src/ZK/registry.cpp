// The class registry: every class that commands can name, in its fixed order.
#include "ZK/core/registry.h"
#include "ZK/core/object.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"
#include "ZK/gui/wid.h"
#include "ZK/gui/wid_butt.h"
#include "ZK/gui/wid_knob.h"
#include "ZK/gui/wid_pal.h"
#include "ZK/gui/wid_pic.h"
#include "ZK/gui/wid_text.h"

const ZK_class_entry __ZK[] = {
    {"ZK_Object", ZK_Object::options},
    {"ZK_Soundpipe", ZK_Soundpipe::options},
    {"ZK_Buffer", ZK_Buffer::options},
    {"ZK_Effect", ZK_Effect::options},
    // The widgets close the table.
    {"ZK_Wid", ZK_Wid::options},
    {"ZK_Wid_Pic", ZK_Wid_Pic::options},
    {"ZK_Wid_Butt", ZK_Wid_Butt::options},
    {"ZK_Wid_Knob", ZK_Wid_Knob::options},
    {"ZK_Wid_Pal", ZK_Wid_Pal::options},
    {"ZK_Wid_Text", ZK_Wid_Text::options},
    {nullptr, nullptr},
};
