// The size of an embedded resource, which ZK_resource does not tell: for readers on this platform that
// need it (FreeType loads a font from memory by its length).
#pragma once
#include <cstddef>

// The bytes and length of the embedded resource with that name (any case); false when there is none.
bool zk_headless_resource_span(const char* name, const unsigned char*& bytes, size_t& length);
