/*
 * Answers what the console asks about an option before a line runs: which table declares it, what
 * kind of address it takes and how large its number may be. Tables are identified by address and
 * linked from class to base through their last entry. zk_declaring_table comes first, because
 * zk_option_takes and zk_option_bound look at the one table they are given and do not follow its
 * chain: asked about an inherited option with the derived table, they answer "nothing" and false.
 * Nothing here changes any state.
 */
#include "arguments.h"

#include <cstring>

#include "ZK/core/registry.h"
#include "ZK/engine/ampdet.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline.h"
#include "ZK/engine/dist.h"
#include "ZK/engine/filters.h"
#include "ZK/engine/fourier.h"
#include "ZK/engine/freqmul.h"
#include "ZK/engine/gener.h"
#include "ZK/engine/noisegate.h"
#include "ZK/engine/shift.h"
#include "ZK/engine/soundpipe.h"
#include "ZK/gui/wid.h"
#include "ZK/gui/wid_butt.h"
#include "ZK/gui/wid_knob.h"
#include "ZK/gui/wid_pal.h"
#include "ZK/gui/wid_text.h"

namespace {

// Table and name together make the key, since the same letter serves many classes: "g" takes a
// handle in the table of ZK_Effect_Deline, and means nothing here for a table without such a row.
// A new option that takes an address needs its own row, or zk_option_takes answers "nothing" for
// it.
struct Row {
    const ZK_option* table;
    const char* name;
    zk_takes takes;
};

// Every option that is given an address, by the table that declares it. Any other option given
// one is refused: its handler either ignores it or would read it as a text.
const Row kRows[] = {
    {ZK_Soundpipe::options, "be", zk_takes::effect},
    {ZK_Effect::options, "before", zk_takes::effect},
    {ZK_Buffer::options, "limit", zk_takes::number},
    {ZK_Effect_Zero::options, "o", zk_takes::buffer},
    {ZK_Effect_Hipass::options, "i", zk_takes::buffer},
    {ZK_Effect_Hipass::options, "o", zk_takes::buffer},
    {ZK_Effect_Lopass::options, "i", zk_takes::buffer},
    {ZK_Effect_Lopass::options, "o", zk_takes::buffer},
    {ZK_Effect_Freqmul::options, "i", zk_takes::buffer},
    {ZK_Effect_Freqmul::options, "o", zk_takes::buffer},
    {ZK_Effect_Nefreqmul::options, "i", zk_takes::buffer},
    {ZK_Effect_Nefreqmul::options, "o", zk_takes::buffer},
    {ZK_Effect_Gtzero::options, "i", zk_takes::buffer},
    {ZK_Effect_Gtzero::options, "o", zk_takes::buffer},
    {ZK_Effect_Ltzero::options, "i", zk_takes::buffer},
    {ZK_Effect_Ltzero::options, "o", zk_takes::buffer},
    {ZK_Effect_Bapass::options, "i", zk_takes::buffer},
    {ZK_Effect_Bapass::options, "o", zk_takes::buffer},
    {ZK_Effect_Ampdet::options, "i", zk_takes::buffer},
    {ZK_Effect_Ampdet::options, "o", zk_takes::buffer},
    {ZK_Effect_Ampdet::options, "a", zk_takes::buffer},
    {ZK_Effect_Copy::options, "i", zk_takes::buffer},
    {ZK_Effect_Copy::options, "o", zk_takes::buffer},
    {ZK_Effect_Oper::options, "i1", zk_takes::buffer},
    {ZK_Effect_Oper::options, "i2", zk_takes::buffer},
    {ZK_Effect_Oper::options, "o", zk_takes::buffer},
    {ZK_Effect_Koef::options, "i", zk_takes::buffer},
    {ZK_Effect_Koef::options, "o", zk_takes::buffer},
    {ZK_Effect_Dist::options, "i", zk_takes::buffer},
    {ZK_Effect_Dist::options, "o", zk_takes::buffer},
    {ZK_Effect_Deline::options, "i", zk_takes::buffer},
    {ZK_Effect_Deline::options, "go", zk_takes::buffer},
    {ZK_Effect_Deline::options, "g", zk_takes::handle},
    {ZK_Effect_Deline::options, "d", zk_takes::handle},
    {ZK_Effect_Oversam::options, "i", zk_takes::buffer},
    {ZK_Effect_Oversam::options, "o", zk_takes::buffer},
    {ZK_Effect_Shift::options, "i", zk_takes::buffer},
    {ZK_Effect_Shift::options, "o", zk_takes::buffer},
    {ZK_Effect_Nshift::options, "i", zk_takes::buffer},
    {ZK_Effect_Nshift::options, "o", zk_takes::buffer},
    {ZK_Fourier_Transform::options, "i", zk_takes::buffer},
    {ZK_Fourier_Noisegate::options, "i", zk_takes::buffer},
    {ZK_Fourier_Noisegate::options, "o1", zk_takes::buffer},
    {ZK_Fourier_Noisegate::options, "o2", zk_takes::buffer},
    {ZK_Fourier_Noisegate::options, "s", zk_takes::buffer},
    {ZK_Gener_White::options, "o", zk_takes::buffer},
    {ZK_Gener_Exp::options, "o", zk_takes::buffer},
    {ZK_Wid::options, "win", zk_takes::window},
    {ZK_Wid_Butt::options, "var", zk_takes::value},
    {ZK_Wid_Butt::options, "dat", zk_takes::anything},
    {ZK_Wid_Knob::options, "var", zk_takes::value},
    {ZK_Wid_Knob::options, "dat", zk_takes::anything},
    {ZK_Wid_Pal::options, "ln", zk_takes::line},
    {ZK_Wid_Pal::options, "bg", zk_takes::number},
    {ZK_Wid_Pal::options, "fg", zk_takes::number},
    {ZK_Wid_Pal::options, "rg", zk_takes::number},
    {ZK_Wid_Pal::options, "cg", zk_takes::number},
    {ZK_Wid_Text::options, "color", zk_takes::number},
};

// The entry after a table's options: its link to the base table.
const ZK_option* base_of(const ZK_option* table) {
    // Entry 0 is no option and is stepped over, as in zk_declaring_table. With two options,
    // entries 1 and 2 are passed and entry 3, whose name is null, holds the link.
    const ZK_option* e = table + 1;
    while (e->name) ++e;
    // Null at the end of the chain, which is what stops the loops that walk it.
    return e->base;
}

}  // namespace

zk_takes zk_option_takes(const ZK_option* declaring, const std::string& name) {
    // The table is compared by address and the name by its text, case included.
    for (const Row& r : kRows)
        if (r.table == declaring && name == r.name) return r.takes;
    return zk_takes::nothing;
}

const ZK_option* zk_declaring_table(const ZK_option* table, const std::string& name) {
    // The walk goes from the class towards its bases, so an option declared again in a derived
    // class is found there and hides the one of the base. A null table answers null.
    for (const ZK_option* t = table; t; t = base_of(t))
        for (const ZK_option* e = t + 1; e->name; ++e)
            if (name == e->name) return t;
    return nullptr;
}

bool zk_table_extends(const ZK_option* table, const ZK_option* base) {
    // The loop stops at null before comparing, so a null base is never matched and answers false.
    for (const ZK_option* t = table; t; t = base_of(t))
        if (t == base) return true;
    return false;
}

std::string zk_class_name(const ZK_option* table) {
    // The registry ends at an entry with a null name. The table itself must match, not one of its
    // bases: a class missing from the registry is not reported under its base's name.
    for (const ZK_class_entry* c = __ZK; c->name; ++c)
        if (c->options == table) return c->name;
    return "an object of no class";
}

// bound and what are written only when the answer is true; on false they keep what the caller had
// in them. what is a plural noun, ready to stand in a message.
bool zk_option_bound(const ZK_option* declaring, const std::string& name, int64_t& bound, std::string& what) {
    if (declaring == ZK_Buffer::options && name == "l") {
        bound = ZK_Buffer::kMaxLength;
        what = "buffer lengths";
        return true;
    }
    if (declaring == ZK_Soundpipe::options && name == "bl") {
        bound = ZK_Buffer::kMaxLength;  // the length of the buffers made while the pipe is current
        what = "block lengths";
        return true;
    }
    // Both multiplier classes share the one limit of ZK_Effect_Freqmul. Each table is named
    // because the comparison is exact; a "k" declared by another table falls through to false.
    if ((declaring == ZK_Effect_Freqmul::options || declaring == ZK_Effect_Nefreqmul::options) && name == "k") {
        bound = ZK_Effect_Freqmul::kMaxFactor;
        what = "multiplier factors";
        return true;
    }
    return false;
}
