/*
 * Routes the global new and delete through malloc and free, and counts allocations from any thread
 * while the flag is on. Frees are not counted.
 */
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

std::atomic<bool> g_count_allocations{false};
std::atomic<size_t> g_allocations{0};

namespace {
void* allocate(std::size_t size) {
    if (g_count_allocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
