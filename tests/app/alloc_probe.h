// Counts heap allocations on the calling thread while armed: proves that a stretch of code (the audio
// pass) allocates nothing.
#pragma once
#include <cstdint>

namespace alloc_probe {
void arm();
// Disarms and answers how many allocations happened while armed.
int64_t disarm();
}  // namespace alloc_probe
