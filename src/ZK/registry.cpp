// The class registry: every class that commands can name, in its fixed order.
#include "ZK/core/registry.h"
#include "ZK/core/object.h"
#include "ZK/engine/ampdet.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline.h"
#include "ZK/engine/dist.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/filters.h"
#include "ZK/engine/fourier.h"
#include "ZK/engine/freqmul.h"
#include "ZK/engine/gener.h"
#include "ZK/engine/noisegate.h"
#include "ZK/engine/shift.h"
#include "ZK/engine/soundpipe.h"

// A row's place, counted from 0, is its number: ZK_Object is 0, ZK_Effect 3 and ZK_Gener_Exp 25.
// Inserting or removing a row in the middle renumbers each row after it, so the order is part of
// the contract. A row must pair a name with the options of that same class, since nothing here
// checks that the two agree. The closing pair of null pointers names no class and marks the end
// for a reader walking without a count. A const array has internal linkage unless an earlier
// declaration makes it extern.
const ZK_class_entry __ZK[] = {
    {"ZK_Object", ZK_Object::options},
    {"ZK_Soundpipe", ZK_Soundpipe::options},
    {"ZK_Buffer", ZK_Buffer::options},
    {"ZK_Effect", ZK_Effect::options},
    {"ZK_Effect_Zero", ZK_Effect_Zero::options},
    {"ZK_Effect_Hipass", ZK_Effect_Hipass::options},
    {"ZK_Effect_Lopass", ZK_Effect_Lopass::options},
    {"ZK_Effect_Freqmul", ZK_Effect_Freqmul::options},
    {"ZK_Effect_Nefreqmul", ZK_Effect_Nefreqmul::options},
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
    {"ZK_Fourier_Transform", ZK_Fourier_Transform::options},
    {"ZK_Fourier_Noisegate", ZK_Fourier_Noisegate::options},
    {"ZK_Gener", ZK_Gener::options},
    {"ZK_Gener_White", ZK_Gener_White::options},
    {"ZK_Gener_Exp", ZK_Gener_Exp::options},
    // 26-31: ZK_Wid, ZK_Wid_Pic, ZK_Wid_Butt, ZK_Wid_Knob, ZK_Wid_Pal, ZK_Wid_Text
    {nullptr, nullptr},
};
