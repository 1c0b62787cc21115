// The table of resources embedded into an ELF binary at build time (generated from the resource list).
#pragma once

struct zk_embedded_resource {
    const char* name;  // upper case, as resource compilers store names
    const unsigned char* begin;
    const unsigned char* end;
};

// Ends with an entry whose name is null. Defined by the resource library linked into the binary.
extern const zk_embedded_resource zk_embedded_resources[];
