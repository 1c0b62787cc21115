#include "ZK/engine/buffer.h"

#include <algorithm>

#include "ZK/core/fixed.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"

ZK_Buffer::ZK_Buffer() {
    setLength(-1);
    if (ZK_Soundpipe* current = ZK_Soundpipe::current()) {
        current->buffers.insert(&link);
        attached = current;
    }
}

ZK_Buffer::~ZK_Buffer() {
    if (link.chain) link.chain->remove(&link);
    // The pipe's effects that still use this buffer forget it: no pass reads freed storage.
    if (attached)
        for (ZK_Effect* e : attached->effects.owners<ZK_Effect>()) e->forget(this);
}

int32_t ZK_Buffer::effectiveLength() const {
    if (length == -1) return pipe ? pipe->blockLength : 0;
    return length;
}

int32_t ZK_Buffer::samples() const { return std::clamp(effectiveLength(), 0, capacity); }

void ZK_Buffer::setLength(int32_t v) {
    storage_.reset();
    main = shadow = nullptr;
    capacity = 0;
    length = v;
    if (v == 0) return;
    int32_t n;
    if (v == -1) {
        pipe = ZK_Soundpipe::current();
        n = pipe ? pipe->blockLength : 0;
    } else {
        pipe = nullptr;
        n = v;
    }
    if (n <= 0) {  // a negative length other than -1 gets no storage either
        length = 0;
        pipe = nullptr;
        return;
    }
    storage_.reset(new int32_t[2 * static_cast<size_t>(n)]());
    main = storage_.get();
    shadow = main + n;
    capacity = n;
    position %= n;
}

ZK_value ZK_Buffer::m_l(ZK_Buffer* b, ZK_value v) {
    int32_t n;
    // A length beyond kMaxLength is refused (the buffer keeps its storage): zero-filling gigabytes
    // is never what a command meant.
    if (v.kind == ZK_KIND_INT && zk_get_int(v, n) && n <= kMaxLength) b->setLength(n);
    return ZK_value::integer(b->effectiveLength());
}

ZK_value ZK_Buffer::m_t(ZK_Buffer* b, ZK_value v) {
    if (v.kind == ZK_KIND_TEXT || v.kind == ZK_KIND_POINTER) b->name_ = v.asText() ? v.asText() : "";
    return ZK_value::text(b->name_.c_str());
}

ZK_value ZK_Buffer::m_limit(ZK_Buffer* b, ZK_value v) {
    // A hexadecimal limit ("-limit 0x7FFFFF00") scans as a pointer; its low 32 bits are the number.
    if (v.kind == ZK_KIND_POINTER)
        b->limit = v.asInt();
    else
        zk_get_int(v, b->limit);
    return ZK_value::integer(b->limit);
}

ZK_value ZK_Buffer::m_delete(ZK_Buffer* b, ZK_value) {
    delete b;
    return ZK_EMPTY;
}

const ZK_option ZK_Buffer::options[] = {
    ZK_TABLE_FACTORY(ZK_Buffer),
    ZK_TABLE_OPTION(ZK_Buffer, l),
    ZK_TABLE_OPTION(ZK_Buffer, t),
    ZK_TABLE_OPTION(ZK_Buffer, limit),
    ZK_TABLE_OPTION(ZK_Buffer, delete),
    ZK_TABLE_BASE(ZK_Object::options),
};
