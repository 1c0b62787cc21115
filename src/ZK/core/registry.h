// Option tables and the class registry through which commands find classes and their options.
//
// Every class that commands can name has one constant option table:
//   entry 0          empty name and the class's factory (none for abstract classes),
//   entries 1 .. n   option names (without the dash) and their handlers,
//   last entry       no name, and a link to the option table of the base class.
#pragma once
#include "ZK/core/value.h"

class ZK_Object;

using ZK_handler = ZK_value (*)(ZK_Object*, ZK_value);
using ZK_factory = ZK_Object* (*)();

struct ZK_option {
    const char* name;          // "" on entry 0, null on the last entry
    ZK_handler handler;        // entries 1 .. n
    ZK_factory factory;        // entry 0
    const ZK_option* base;     // last entry
};

struct ZK_class_entry {
    const char* name;          // null ends the registry
    const ZK_option* options;
};

// The class registry, in its fixed order.
extern const ZK_class_entry __ZK[];

// Looks an option up through a table and the tables of its bases; null when none matches.
ZK_handler zk_find_option(const ZK_option* table, const char* name);
// The registry entry whose name is the word at text; null when there is none.
const ZK_class_entry* zk_find_class(const char* text);

// Glue for the tables: handlers are static members taking a pointer to their own class.
template <class C, ZK_value (*F)(C*, ZK_value)>
ZK_value zk_thunk(ZK_Object* object, ZK_value v) {
    return F(static_cast<C*>(object), v);
}
template <class C>
ZK_Object* zk_factory() {
    return new C;
}

#define ZK_TABLE_FACTORY(C) {"", nullptr, &zk_factory<C>, nullptr}
#define ZK_TABLE_ABSTRACT {"", nullptr, nullptr, nullptr}
#define ZK_TABLE_OPTION(C, n) {#n, &zk_thunk<C, &C::m_##n>, nullptr, nullptr}
#define ZK_TABLE_BASE(table) {nullptr, nullptr, nullptr, table}
#define ZK_TABLE_END {nullptr, nullptr, nullptr, nullptr}
