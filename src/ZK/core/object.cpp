/*
 * Announces each object's birth and death to an optional hook, and supplies the root option that
 * deletes.
 */
#include "ZK/core/object.h"

ZK_object_hook zk_object_hook = nullptr;

ZK_Object::ZK_Object() {
    if (zk_object_hook) zk_object_hook(this, true);
}

ZK_Object::~ZK_Object() {
    // Derived members are already destroyed here.
    if (zk_object_hook) zk_object_hook(this, false);
}

ZK_value ZK_Object::m_delete(ZK_Object* o, ZK_value) {
    delete o;
    return ZK_EMPTY;
}

const ZK_option ZK_Object::options[] = {
    ZK_TABLE_ABSTRACT,
    ZK_TABLE_OPTION(ZK_Object, delete),
    ZK_TABLE_END,
};
