// Small pieces shared by the option handlers and passes of the effect families.
#pragma once
#include <cstdint>

#include "ZK/core/value.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"

// A buffer option: sets the field when given a buffer (or 0 for none), answers the current buffer.
inline ZK_value zk_buffer_option(ZK_Buffer*& field, const ZK_value& v) {
    zk_get_buffer(v, field);
    return ZK_value::pointer(field);
}

// Samples of a buffer's storage that a pass may touch besides those of its driving buffer. Lengths
// set by commands may disagree; a pass never goes past what every array it uses holds.
inline int32_t zk_room(const ZK_Buffer* b) { return b ? b->capacity : 0; }
