/*
 * Links each effect into a pipe's list and answers the options that effects share. A new effect
 * joins the current pipe; its destruction, or a change of its order or mode, raises the pipe's
 * generation so that the plan is compiled again. Switching takes two stages: the option records
 * only a request, then accessBuffer() steers the switching pass to the shadow array and blends
 * that into the main array once the buffer is asked for in another direction.
 */
#include "ZK/engine/effect.h"

#include <cstring>

#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"

namespace {
// Indexed by ZK_mode, so the order must stay that of the enum: m_mode() stores the index found
// here.
const char* const kModeNames[] = {"set", "add", "sub", "stn", "adn", "sbn"};
}

const char* zk_mode_name(int32_t mode) { return (mode >= 0 && mode < 6) ? kModeNames[mode] : "set"; }

ZK_Effect::ZK_Effect() {
    if (ZK_Soundpipe* current = ZK_Soundpipe::current()) {
        pipe = current;
        ZK_Effect* anchor = current->anchor;
        // The anchor counts only while it is linked in this very list; otherwise the insertion
        // gets no reference item.
        current->effects.insert(&link, anchor && anchor->link.chain == &current->effects ? &anchor->link : nullptr);
        ++current->generation;
    }
}

ZK_Effect::~ZK_Effect() {
    // Unlinked first, so that the loop below does not call forget() on this half-destroyed effect.
    if (link.chain) link.chain->remove(&link);
    if (pipe) {
        ++pipe->generation;
        if (pipe->anchor == this) pipe->anchor = nullptr;
        for (ZK_Effect* e : pipe->effects.owners<ZK_Effect>()) e->forget(this);
    }
}

void zk_effect_changed(ZK_Effect* e) {
    if (e->pipe) ++e->pipe->generation;
}

void ZK_Effect::process() {}
// An override that leaves ready false makes zk_run_effect() skip process() and try again next
// pass.
void ZK_Effect::prepare() { ready = true; }
void ZK_Effect::update() {}
void ZK_Effect::reset() {}
void ZK_Effect::forget(const ZK_Object*) {}

int32_t* ZK_Effect::accessBuffer(ZK_Buffer* b) {
    if (!b) return nullptr;
    const int32_t d = direction();
    // Effects switching in the same direction share one pending blend; only a change of direction
    // settles it.
    if (d != b->crossfade) {
        const int32_t n = b->samples();
        int32_t* m = b->main;
        const int32_t* s = b->shadow;
        // Switching off fades shadow to main, switching on main to shadow. With n = 4, main 0 and
        // shadow 100, off gives 100, 75, 50, 25 and on gives 0, 25, 50, 75.
        if (b->crossfade == -1) {
            for (int32_t j = 0; j < n; ++j)
                m[j] = static_cast<int32_t>((static_cast<int64_t>(m[j]) * j + static_cast<int64_t>(s[j]) * (n - j)) / n);
        } else if (b->crossfade == 1) {
            for (int32_t j = 0; j < n; ++j)
                m[j] = static_cast<int32_t>((static_cast<int64_t>(s[j]) * j + static_cast<int64_t>(m[j]) * (n - j)) / n);
        }
        // The shadow starts as a copy of main, so samples the switching effect leaves alone blend
        // to themselves.
        if (d != 0 && n > 0) std::memcpy(b->shadow, b->main, sizeof(int32_t) * static_cast<size_t>(n));
        b->crossfade = d;
    }
    return d == 0 ? b->main : b->shadow;
}

ZK_value ZK_Effect::m_before(ZK_Effect* e, ZK_value v) {
    ZK_Soundpipe* current = ZK_Soundpipe::current();
    if (v.kind == ZK_KIND_POINTER && current && v.asPointer()) {
        // Found in the current pipe's list, not followed: any other address names no effect of it.
        ZK_Effect* t = zk_find_effect(current->effects, v.asPointer());
        // Moving an effect before itself is refused, since it would be unlinked before serving as
        // the insertion point.
        if (e->link.chain == &current->effects && t && t != e) {
            current->effects.remove(&e->link);
            current->effects.insert(&e->link, &t->link);
            ++current->generation;
        }
    }
    ZK_Chain_Item* next = e->link.chain ? e->link.next : nullptr;
    return ZK_value::pointer(next && next->owner ? next->owner : nullptr);
}

ZK_value ZK_Effect::m_mode(ZK_Effect* e, ZK_value v) {
    if (v.kind == ZK_KIND_TEXT)
        for (int32_t i = 0; i < 6; ++i)
            if (std::strcmp(v.asText(), kModeNames[i]) == 0 && e->mode != i) {
                e->mode = i;
                zk_effect_changed(e);
            }
    return ZK_value::text(zk_mode_name(e->mode));
}

ZK_value ZK_Effect::m_clock(ZK_Effect* e, ZK_value v) {
    // Coefficients derived from the clock are refreshed even when the same value is set again.
    if (zk_get_int(v, e->clock)) e->update();
    return ZK_value::integer(e->clock);
}

ZK_value ZK_Effect::m_on(ZK_Effect* e, ZK_value v) {
    int32_t on;
    if (zk_get_int(v, on)) e->onRequested = on != 0;
    return ZK_value::integer(e->onRequested ? 1 : 0);
}

ZK_value ZK_Effect::m_delete(ZK_Effect* e, ZK_value) {
    delete e;
    return ZK_EMPTY;
}

const ZK_option ZK_Effect::options[] = {
    ZK_TABLE_ABSTRACT,
    ZK_TABLE_OPTION(ZK_Effect, before),
    ZK_TABLE_OPTION(ZK_Effect, mode),
    ZK_TABLE_OPTION(ZK_Effect, clock),
    ZK_TABLE_OPTION(ZK_Effect, on),
    ZK_TABLE_OPTION(ZK_Effect, delete),
    ZK_TABLE_BASE(ZK_Object::options),
};

ZK_Effect* zk_find_effect(const ZK_Chain& effects, const void* address) {
    for (ZK_Effect* e : effects.owners<ZK_Effect>())
        if (e == address) return e;
    return nullptr;
}

bool zk_get_buffer(const ZK_value& v, ZK_Buffer*& out) {
    if (v.kind == ZK_KIND_POINTER) {
        out = static_cast<ZK_Buffer*>(static_cast<ZK_Object*>(v.asPointer()));
        return true;
    }
    if (v.kind == ZK_KIND_INT && v.asInt() == 0) {
        out = nullptr;
        return true;
    }
    // The untouched reference matters: zk_buffer_option() ignores this result and answers whatever
    // the field still holds.
    return false;
}
