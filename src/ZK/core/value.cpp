/*
 * Supplies the shared empty value, a do-nothing default for notify, and the numeric readers, which
 * convert by the value's kind tag.
 */
#include "ZK/core/value.h"

#include "ZK/core/fixed.h"

const ZK_value ZK_EMPTY;

void ZK_value::notify(void*) {}

bool zk_get_int(const ZK_value& v, int32_t& out) {
    if (v.kind == ZK_KIND_INT) {
        out = v.asInt();
        return true;
    }
    if (v.kind == ZK_KIND_REAL) {
        out = zk_trunc_i32(v.asReal());
        return true;
    }
    return false;
}

bool zk_get_real(const ZK_value& v, float& out) {
    if (v.kind == ZK_KIND_INT) {
        // A float carries 24 significant bits, so larger integers may round: 16777217 becomes
        // 16777216. zk_get_double keeps them exact.
        out = static_cast<float>(v.asInt());
        return true;
    }
    if (v.kind == ZK_KIND_REAL) {
        out = v.asReal();
        return true;
    }
    return false;
}

bool zk_get_double(const ZK_value& v, double& out) {
    if (v.kind == ZK_KIND_INT) {
        out = v.asInt();
        return true;
    }
    if (v.kind == ZK_KIND_REAL) {
        out = v.asReal();
        return true;
    }
    return false;
}
