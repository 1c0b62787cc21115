// Resources of the module (the plug-in DLL, or the program for tests) through the resource API.
#include <windows.h>

#include "ZK/core/globals.h"
#include "ZK/core/platform.h"

zk_resource_lookup zk_platform_find_resource(const char* type, const char* name) {
    HMODULE module = static_cast<HMODULE>(hInstance);  // null means the program itself
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return {zk_resource_status::not_found, nullptr};
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return {zk_resource_status::cannot_load, nullptr};
    const void* bytes = LockResource(loaded);
    if (!bytes) return {zk_resource_status::cannot_lock, nullptr};
    return {zk_resource_status::found, bytes};
}
