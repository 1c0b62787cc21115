#include "ZK/engine/soundpipe.h"

#include <algorithm>
#include <cstring>

#include "ZK/core/globals.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"

namespace {
ZK_Soundpipe* current_pipe = nullptr;
}

ZK_Soundpipe* ZK_Soundpipe::current() { return current_pipe; }
void ZK_Soundpipe::setCurrent(ZK_Soundpipe* pipe) { current_pipe = pipe; }

ZK_Soundpipe::ZK_Soundpipe() { current_pipe = this; }

ZK_Soundpipe::~ZK_Soundpipe() {
    // Members should be gone first; any left behind must not point at a dead pipe.
    if (current_pipe == this) current_pipe = nullptr;
    while (effects.count) {
        ZK_Chain_Item* item = effects.first();
        item->as<ZK_Effect>()->pipe = nullptr;
        effects.remove(item);
    }
    while (buffers.count) {
        ZK_Chain_Item* item = buffers.first();
        ZK_Buffer* b = item->as<ZK_Buffer>();
        if (b->pipe == this) b->pipe = nullptr;
        b->attached = nullptr;
        buffers.remove(item);
    }
}

int ZK_Soundpipe::process() {
    for (ZK_Buffer* b : buffers.owners<ZK_Buffer>()) b->crossfade = 0;
    try {
        const zk_simd level = zk_simd_level();
        if (planned && level != ZK_SIMD_PLAIN)
            plan.run(*this, level);
        else
            for (ZK_Effect* e : effects.owners<ZK_Effect>()) zk_run_effect(e);
    } catch (...) {
        // The pass ends here; what was written stays and the next pass runs normally.
    }
    return 0;
}

void ZK_Soundpipe::reset() {
    for (ZK_Buffer* b : buffers.owners<ZK_Buffer>())
        if (b->capacity > 0) std::memset(b->main, 0, sizeof(int32_t) * static_cast<size_t>(b->capacity));
    for (ZK_Effect* e : effects.owners<ZK_Effect>()) e->reset();
}

ZK_value ZK_Soundpipe::m_bl(ZK_Soundpipe* p, ZK_value v) {
    // Buffers made while the pipe is current take the block length as theirs: it is bounded as
    // their lengths are, and a longer one is refused (the pipe keeps its length).
    int32_t n;
    if (zk_get_int(v, n) && n <= ZK_Buffer::kMaxLength) p->blockLength = n;
    return ZK_value::integer(p->blockLength);
}

ZK_value ZK_Soundpipe::m_be(ZK_Soundpipe* p, ZK_value v) {
    // Only an effect of this pipe can anchor it: any other would be spliced into the wrong list.
    if (v.kind == ZK_KIND_POINTER) {
        if (!v.asPointer())
            p->anchor = nullptr;
        else if (ZK_Effect* e = zk_find_effect(p->effects, v.asPointer()))
            p->anchor = e;
    }
    return ZK_value::pointer(p->anchor);
}

ZK_value ZK_Soundpipe::m_b(ZK_Soundpipe* p, ZK_value) {
    if (current_pipe) return ZK_value::integer(0);
    current_pipe = p;
    return ZK_value::integer(1);
}

ZK_value ZK_Soundpipe::m_e(ZK_Soundpipe* p, ZK_value) {
    if (current_pipe != p) return ZK_value::integer(0);
    current_pipe = nullptr;
    return ZK_value::integer(1);
}

namespace {
// "ZK_Soundpipe current" answers the current pipe instead of building one. With no current pipe
// there is nothing to answer, so a new pipe is built as for any other creation word.
ZK_Object* make_pipe() {
    if (ZK_specialobject && std::strcmp(ZK_specialobject, "current") == 0 && current_pipe) return current_pipe;
    return new ZK_Soundpipe;
}
}  // namespace

const ZK_option ZK_Soundpipe::options[] = {
    {"", nullptr, &make_pipe, nullptr},
    ZK_TABLE_OPTION(ZK_Soundpipe, bl),
    ZK_TABLE_OPTION(ZK_Soundpipe, be),
    ZK_TABLE_OPTION(ZK_Soundpipe, b),
    ZK_TABLE_OPTION(ZK_Soundpipe, e),
    ZK_TABLE_BASE(ZK_Object::options),
};
