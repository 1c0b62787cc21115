// Replaces the global allocation functions of the test program with ones that count while armed.
#include "alloc_probe.h"

#include <cstdlib>
#include <new>

namespace {
// Both variables are per thread, so only allocations of the thread that called arm are counted,
// and other threads need no locking.
thread_local bool armed = false;
thread_local int64_t count = 0;

void* allocate(std::size_t n) {
    // Counted before malloc runs, so a failed attempt counts too. Size 0 becomes 1 below, because
    // malloc(0) may return null and would pass for a failure.
    if (armed) ++count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void alloc_probe::arm() {
    count = 0;
    armed = true;
}

int64_t alloc_probe::disarm() {
    armed = false;
    return count;
}

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
// Does not go through allocate, which throws; this form must answer null instead.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (armed) ++count;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (armed) ++count;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
