// Small pieces shared by the option handlers and passes of the effect families.
#pragma once
#include <cstdint>
#include <type_traits>

#include "ZK/core/value.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"

// A buffer option of `owner`: sets the field when given a buffer (or 0 for none), answers the current
// buffer. An effect's pipe then looks at its wiring again.
template <class Owner>
inline ZK_value zk_buffer_option(Owner* owner, ZK_Buffer*& field, const ZK_value& v) {
    ZK_Buffer* const before = field;
    zk_get_buffer(v, field);
    if constexpr (std::is_base_of_v<ZK_Effect, Owner>)
        if (field != before) zk_effect_changed(owner);
    return ZK_value::pointer(field);
}

// Samples of a buffer's storage that a pass may touch besides those of its driving buffer. Lengths
// set by commands may disagree; a pass never goes past what every array it uses holds.
inline int32_t zk_room(const ZK_Buffer* b) { return b ? b->capacity : 0; }
