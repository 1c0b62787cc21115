// Resource lookup over the table embedded at build time.
#include <cctype>
#include <cstring>

#include "ZK/core/platform.h"
#include "platform/x11/embedded_resources.h"
#include "platform/common/resource_span.h"

namespace {
// Compares without regard to case; the casts matter because toupper is undefined for negative char
// values.
bool same_name(const char* stored, const char* wanted) {
    for (; *stored && *wanted; ++stored, ++wanted)
        if (std::toupper(static_cast<unsigned char>(*stored)) != std::toupper(static_cast<unsigned char>(*wanted))) return false;
    // Both must end together, so "AB" does not match "ABC".
    return *stored == 0 && *wanted == 0;
}
}  // namespace

zk_resource_lookup zk_platform_find_resource(const char* type, const char* name) {
    // Only "DATA" resources are embedded on this platform.
    if (!name || !type || std::strcmp(type, "DATA") != 0) return {zk_resource_status::not_found, nullptr};
    // The null name of the last entry is what stops the loop; of two entries with equal names the
    // first wins.
    for (const zk_embedded_resource* r = zk_embedded_resources; r->name; ++r)
        if (same_name(r->name, name)) return {zk_resource_status::found, r->begin};
    return {zk_resource_status::not_found, nullptr};
}

// On failure bytes and length stay untouched, so the caller must check the result before using
// them.
bool zk_platform_resource_span(const char* name, const unsigned char*& bytes, size_t& length) {
    if (!name) return false;
    for (const zk_embedded_resource* r = zk_embedded_resources; r->name; ++r)
        if (same_name(r->name, name)) {
            bytes = r->begin;
            length = static_cast<size_t>(r->end - r->begin);
            return true;
        }
    return false;
}
