// ZK_Object: the root of every object that commands create.
#pragma once
#include "ZK/core/registry.h"

class ZK_Object {
public:
    const ZK_option* optionTable = nullptr;  // the table of the class named when it was created
    const char* creationText = nullptr;      // the command that created it

    ZK_Object();
    ZK_Object(const ZK_Object&) = delete;
    ZK_Object& operator=(const ZK_Object&) = delete;
    virtual ~ZK_Object();

    static ZK_value m_delete(ZK_Object* o, ZK_value v);
    static const ZK_option options[];
};

// Observer of object lifetimes, for tools that must tell live objects from stale addresses
// (the command console). Null by default; set it before any object exists.
using ZK_object_hook = void (*)(ZK_Object* object, bool alive);
extern ZK_object_hook zk_object_hook;
