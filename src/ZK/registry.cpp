// The class registry: every class that commands can name, in its fixed order.
#include "ZK/core/object.h"
#include "ZK/core/registry.h"
#include "ZK/engine/ampdet.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline.h"
#include "ZK/engine/dist.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/filters.h"
#include "ZK/engine/shift.h"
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
    {"ZK_Effect_Zero", ZK_Effect_Zero::options},
    {"ZK_Effect_Hipass", ZK_Effect_Hipass::options},
    {"ZK_Effect_Lopass", ZK_Effect_Lopass::options},
    {"ZK_Effect_Gtzero", ZK_Effect_Gtzero::options},
    {"ZK_Effect_Ltzero", ZK_Effect_Ltzero::options},
    {"ZK_Effect_Bapass", ZK_Effect_Bapass::options},
    {"ZK_Effect_Ampdet", ZK_Effect_Ampdet::options},
    {"ZK_Effect_Copy", ZK_Effect_Copy::options},
    {"ZK_Effect_Oper", ZK_Effect_Oper::options},
    {"ZK_Effect_Koef", ZK_Effect_Koef::options},
    {"ZK_Effect_Dist", ZK_Effect_Dist::options},
    {"ZK_Effect_Deline", ZK_Effect_Deline::options},
    {"ZK_Effect_Oversam", ZK_Effect_Oversam::options},
    {"ZK_Effect_Shift", ZK_Effect_Shift::options},
    {"ZK_Effect_Nshift", ZK_Effect_Nshift::options},
    // The widgets close the table.
    {"ZK_Wid", ZK_Wid::options},
    {"ZK_Wid_Pic", ZK_Wid_Pic::options},
    {"ZK_Wid_Butt", ZK_Wid_Butt::options},
    {"ZK_Wid_Knob", ZK_Wid_Knob::options},
    {"ZK_Wid_Pal", ZK_Wid_Pal::options},
    {"ZK_Wid_Text", ZK_Wid_Text::options},
    {nullptr, nullptr},
};
