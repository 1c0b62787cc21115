// The handler body shared by every effect option that names a buffer ("i", "o", ...): set it from a
// buffer value (0 for none), answer the buffer now in place.
#pragma once
#include "ZK/engine/effect.h"

inline ZK_value zk_buffer_option(ZK_Buffer*& slot, const ZK_value& v) {
    zk_get_buffer(v, slot);
    return ZK_value::pointer(slot);
}
