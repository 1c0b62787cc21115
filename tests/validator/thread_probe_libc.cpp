// The probe on Linux: its definitions of the C library's allocation and waiting entry points. The program's own
// definitions come first in the dynamic linker's search, so they also receive the calls of a plug-in
// loaded later with dlopen (its C++ runtime is linked in, but it allocates through malloc and locks
// through the C library like everyone else). Each counts on an armed thread and hands the call on to
// the next definition: the C library's, or the sanitizer runtime's where one is linked in first.
//
// Blocking calls are counted whether or not they had to wait this time: a lock the audio thread takes
// uncontended in a test is one it waits for when the editor holds it in a host. Non-blocking forms
// (trylock, a poll with a zero timeout) are not counted.
//
// No C library header that declares these functions is included here: the definitions below would
// clash with its exception specifications. Pointer arguments are passed on untouched.
#include "thread_probe_notes.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>

namespace {
// The next definition of name, looked up once. Atomic builtins: several threads may ask first at once.
template <typename F>
F next(F& slot, const char* name) {
    F f = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
    if (!f) {
        f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
        __atomic_store_n(&slot, f, __ATOMIC_RELEASE);
    }
    return f;
}

// Defines the C function name with its arguments, counting every call as a wait.
#define PROBE_WAIT(ret, name, params, args)                   \
    extern "C" ret name params {                              \
        static ret(*real) params = nullptr;                   \
        thread_probe_note_wait(#name);                        \
        return next(real, #name) args;                        \
    }

// A timespec or timeval pointer of zero length asks a poll not to wait.
bool zero_time(const long* t) { return t && t[0] == 0 && t[1] == 0; }
}  // namespace

const bool thread_probe::seesEveryLock = true;

PROBE_WAIT(int, pthread_mutex_lock, (void* m), (m))
PROBE_WAIT(int, pthread_mutex_timedlock, (void* m, const void* t), (m, t))
PROBE_WAIT(int, pthread_mutex_clocklock, (void* m, int c, const void* t), (m, c, t))
PROBE_WAIT(int, pthread_cond_wait, (void* cv, void* m), (cv, m))
PROBE_WAIT(int, pthread_cond_timedwait, (void* cv, void* m, const void* t), (cv, m, t))
PROBE_WAIT(int, pthread_cond_clockwait, (void* cv, void* m, int c, const void* t), (cv, m, c, t))
PROBE_WAIT(int, pthread_rwlock_rdlock, (void* l), (l))
PROBE_WAIT(int, pthread_rwlock_wrlock, (void* l), (l))
PROBE_WAIT(int, pthread_rwlock_timedrdlock, (void* l, const void* t), (l, t))
PROBE_WAIT(int, pthread_rwlock_timedwrlock, (void* l, const void* t), (l, t))
PROBE_WAIT(int, pthread_rwlock_clockrdlock, (void* l, int c, const void* t), (l, c, t))
PROBE_WAIT(int, pthread_rwlock_clockwrlock, (void* l, int c, const void* t), (l, c, t))
PROBE_WAIT(int, pthread_spin_lock, (void* l), (l))
PROBE_WAIT(int, pthread_join, (unsigned long t, void** r), (t, r))
PROBE_WAIT(int, sem_wait, (void* s), (s))
PROBE_WAIT(int, sem_timedwait, (void* s, const void* t), (s, t))
PROBE_WAIT(int, sem_clockwait, (void* s, int c, const void* t), (s, c, t))
PROBE_WAIT(int, nanosleep, (const void* t, void* rest), (t, rest))
PROBE_WAIT(int, clock_nanosleep, (int c, int flags, const void* t, void* rest), (c, flags, t, rest))
PROBE_WAIT(int, usleep, (unsigned us), (us))
PROBE_WAIT(unsigned, sleep, (unsigned s), (s))
PROBE_WAIT(int, sched_yield, (), ())

extern "C" int poll(void* fds, unsigned long n, int timeout) {
    static int (*real)(void*, unsigned long, int) = nullptr;
    if (timeout != 0) thread_probe_note_wait("poll");
    return next(real, "poll")(fds, n, timeout);
}

extern "C" int ppoll(void* fds, unsigned long n, const long* timeout, const void* mask) {
    static int (*real)(void*, unsigned long, const long*, const void*) = nullptr;
    if (!zero_time(timeout)) thread_probe_note_wait("ppoll");
    return next(real, "ppoll")(fds, n, timeout, mask);
}

extern "C" int select(int n, void* r, void* w, void* x, long* timeout) {
    static int (*real)(int, void*, void*, void*, long*) = nullptr;
    if (!zero_time(timeout)) thread_probe_note_wait("select");
    return next(real, "select")(n, r, w, x, timeout);
}

// std::atomic::wait and the C++ runtime's other parking go straight to the futex system call. Every
// argument a system call can take is handed on, as the C library's own syscall does: a caller that
// passed fewer leaves the last in its own frame, read here but ignored by the kernel (and no finding
// for AddressSanitizer, which would otherwise report the read).
extern "C" __attribute__((no_sanitize("address"))) long syscall(long number, ...) noexcept {
    static long (*real)(long, ...) = nullptr;
    va_list list;
    va_start(list, number);
    long a[6];
    for (long& x : a) x = va_arg(list, long);
    va_end(list);
    constexpr long sys_futex = 202;  // x86_64
    constexpr long command_mask = 127, wait = 0, lock_pi = 6, wait_bitset = 9, wait_requeue_pi = 11, lock_pi2 = 13;
    if (number == sys_futex) {
        const long command = a[1] & command_mask;
        if (command == wait || command == lock_pi || command == wait_bitset || command == wait_requeue_pi ||
            command == lock_pi2)
            thread_probe_note_wait("futex wait");
    }
    return next(real, "syscall")(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime owns malloc: it reports every allocation to a hook instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, size_t),
                                                        void (*on_free)(const volatile void*));
namespace {
void on_malloc(const volatile void*, size_t) { thread_probe_note_allocation(); }
void on_free(const volatile void*) {}
[[gnu::constructor]] void install_hooks() { __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free); }
}  // namespace
#else
// glibc's allocator under its public second names: a program that defines malloc defines this family.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);
void __libc_free(void*);

void* malloc(size_t n) noexcept {
    thread_probe_note_allocation();
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) noexcept {
    thread_probe_note_allocation();
    return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) noexcept {
    thread_probe_note_allocation();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) noexcept {
    thread_probe_note_allocation();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    thread_probe_note_allocation();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    thread_probe_note_allocation();
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) noexcept {
    thread_probe_note_allocation();
    return __libc_valloc(n);
}
void* pvalloc(size_t n) noexcept {
    thread_probe_note_allocation();
    return __libc_pvalloc(n);
}
void free(void* p) noexcept { __libc_free(p); }
}
#endif
