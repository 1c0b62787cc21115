// The class registry: every class that commands can name, in its fixed order.
#include "ZK/core/registry.h"
#include "ZK/core/object.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline.h"
#include "ZK/engine/dist.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/shift.h"
#include "ZK/engine/soundpipe.h"

const ZK_class_entry __ZK[] = {
    {"ZK_Object", ZK_Object::options},
    {"ZK_Soundpipe", ZK_Soundpipe::options},
    {"ZK_Buffer", ZK_Buffer::options},
    {"ZK_Effect", ZK_Effect::options},
    {"ZK_Effect_Dist", ZK_Effect_Dist::options},
    {"ZK_Effect_Deline", ZK_Effect_Deline::options},
    {"ZK_Effect_Oversam", ZK_Effect_Oversam::options},
    {"ZK_Effect_Shift", ZK_Effect_Shift::options},
    {"ZK_Effect_Nshift", ZK_Effect_Nshift::options},
    {nullptr, nullptr},
};
