/*
 * Resolves command words to handlers and classes by linear search; the first match wins.
 */
#include "ZK/core/registry.h"

#include "ZK/core/scanner.h"

ZK_handler zk_find_option(const ZK_option* table, const char* name) {
    while (table) {
        const ZK_option* e = table + 1;
        for (; e->name; ++e)
            if (sameWord(e->name, name)) return e->handler;
        // Bases come last, so a derived option hides its base's namesake.
        table = e->base;
    }
    return nullptr;
}

const ZK_class_entry* zk_find_class(const char* text) {
    for (const ZK_class_entry* c = __ZK; c->name; ++c)
        if (sameWord(c->name, text)) return c;
    return nullptr;
}
