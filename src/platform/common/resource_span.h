// The size of a resource, which ZK_resource does not tell: for readers that need it (FreeType loads a
// font from memory by its length, the console prints sizes). Each platform implements it beside its
// resource lookup.
#pragma once
#include <cstddef>

// The bytes and length of the "DATA" resource with that name (any case); false when there is none.
bool zk_platform_resource_span(const char* name, const unsigned char*& bytes, size_t& length);
