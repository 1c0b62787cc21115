// The length of a module resource, for the readers that need it beside ZK_resource's bytes.
#include <windows.h>

#include "ZK/core/globals.h"
#include "platform/common/resource_span.h"

bool zk_platform_resource_span(const char* name, const unsigned char*& bytes, size_t& length) {
    HMODULE module = static_cast<HMODULE>(hInstance);
    HRSRC found = FindResourceA(module, name, "DATA");
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return false;
    bytes = static_cast<const unsigned char*>(data);
    length = SizeofResource(module, found);
    return true;
}
