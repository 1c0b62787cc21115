/*
 * Turns the platform's resource lookup into a plain pointer, with one report for each kind of
 * failure.
 */
#include "ZK/core/resource.h"

#include "ZK/core/error.h"
#include "ZK/core/platform.h"
#include "ZK/core/result.h"

const void* ZK_resource(const char* name) {
    zk_resource_lookup r = zk_platform_find_resource("DATA", name);
    switch (r.status) {
        case zk_resource_status::found:
            return r.bytes;
        case zk_resource_status::not_found:
            // Reports the requested name itself, where the other two failures pass a result code.
            ZK_REPORT(ZK_CFUNCS_SOURCE, 121, "ZK_resource", name);
            return nullptr;
        case zk_resource_status::cannot_load:
            ZK_REPORT(ZK_CFUNCS_SOURCE, 130, "ZK_resource", ZK_ERROR_RESOURCE_CANNOT_LOAD);
            return nullptr;
        case zk_resource_status::cannot_lock:
            ZK_REPORT(ZK_CFUNCS_SOURCE, 138, "ZK_resource", ZK_ERROR_RESOURCE_CANNOT_LOCK);
            return nullptr;
    }
    // Reached only if status holds none of the four enumerators.
    return nullptr;
}
