// Counts heap allocations made while counting is on: this test program replaces operator new.
#pragma once
#include <atomic>
#include <cstddef>

extern std::atomic<bool> g_count_allocations;
extern std::atomic<size_t> g_allocations;

struct allocation_scope {
    allocation_scope() {
        g_allocations = 0;
        g_count_allocations = true;
    }
    ~allocation_scope() { g_count_allocations = false; }
    size_t count() const { return g_allocations.load(); }
};
