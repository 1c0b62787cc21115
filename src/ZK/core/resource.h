// Artwork and factory programs are read in place from the module's resources of type "DATA".
#pragma once

// The bytes of the "DATA" resource with that name (any case), or null after a report.
// The bytes are read-only and stay valid for the life of the module.
const void* ZK_resource(const char* name);
