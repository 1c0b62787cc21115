// The probe's counts, one set per thread; the platform's part calls the notes from its hooks.
#include "thread_probe_notes.h"

namespace {
thread_local bool armed = false;
thread_local thread_probe_counts counts;
}  // namespace

void thread_probe::arm() {
    counts = thread_probe_counts{};
    armed = true;
}

thread_probe_counts thread_probe::disarm() {
    armed = false;
    return counts;
}

void thread_probe_note_allocation() {
    if (armed) ++counts.allocations;
}

void thread_probe_note_wait(const char* what) {
    if (!armed) return;
    if (!counts.firstWait) counts.firstWait = what;
    ++counts.waits;
}
