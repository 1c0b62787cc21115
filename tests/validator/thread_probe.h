// Counts what a thread must never do on the audio path: allocate from the heap, or call anything that
// can make it wait for another thread (locks, condition variables, semaphores, futex waits, sleeps,
// yields, polls). On Linux the test program defines the C library's entry points itself, so the count
// covers every caller in the process, a plug-in loaded with dlopen included; on Windows the plug-in
// DLL's imports are pointed at the probe. Only threads that armed the probe are counted.
#pragma once
#include <cstdint>

struct thread_probe_counts {
    int64_t allocations = 0;
    int64_t waits = 0;     // calls that may block: a lock taken, a wait, a sleep, a yield, a poll
    const char* firstWait = nullptr;  // the name of the first such call, to say where to look
};

namespace thread_probe {
// Whether a lock taken without contention counts too (on Linux; on Windows a DLL's own thread library
// takes such a lock without a call the probe can see, so only waits that reach the system count).
extern const bool seesEveryLock;
// Starts counting on the calling thread (from zero).
void arm();
// Stops counting on the calling thread and answers what it saw while armed.
thread_probe_counts disarm();
}  // namespace thread_probe
