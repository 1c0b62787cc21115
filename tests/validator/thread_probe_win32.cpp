// What the probe sees on Windows: the watched module's calls through its imports. A lock its own thread
// library takes without contention never reaches the system, so waits count when they reach it: a
// critical section entered, a wait with a timeout, a sleep (Sleep(0) yields), the C runtime's own lock.
#include "thread_probe_win32.h"

#include <cstddef>
#include <cstring>

#include "thread_probe_notes.h"

namespace {
// One replaced import: the original is kept before the first call can arrive.
struct hook {
    // Compared with the import table's names by strcmp, so case and leading underscores matter.
    const char* name;
    void* replacement;
    // Null until replace fills it, and left null for a function the module does not import by
    // name.
    void* original;
    // Read only by thread_probe_watch for its answer; the counting itself is done in the
    // replacement.
    bool allocates;
};

// F must repeat the hooked function's signature and calling convention exactly, since the pointer
// is stored untyped and the compiler cannot check it.
template <typename F>
F original_of(const hook& h) {
    F f;
    std::memcpy(&f, &h.original, sizeof f);
    return f;
}

// Declared ahead to break a circle: the replacements look up their hook by name, and the table
// needs their addresses.
hook& find(const char* name);

// The pattern for all replacements: note the call, then forward it with its arguments unchanged,
// whether or not the thread is armed. The memory still comes from the module's own allocator, so
// its free, which is not hooked, can release it.
void* __cdecl probe_malloc(size_t n) {
    thread_probe_note_allocation();
    return original_of<void*(__cdecl*)(size_t)>(find("malloc"))(n);
}
void* __cdecl probe_calloc(size_t count, size_t n) {
    thread_probe_note_allocation();
    return original_of<void*(__cdecl*)(size_t, size_t)>(find("calloc"))(count, n);
}
// Counted even when the block shrinks or stays in place, as the call alone is what matters.
void* __cdecl probe_realloc(void* p, size_t n) {
    thread_probe_note_allocation();
    return original_of<void*(__cdecl*)(void*, size_t)>(find("realloc"))(p, n);
}
void* __cdecl probe_aligned_malloc(size_t n, size_t alignment) {
    thread_probe_note_allocation();
    return original_of<void*(__cdecl*)(size_t, size_t)>(find("_aligned_malloc"))(n, alignment);
}
char* __cdecl probe_strdup(const char* s) {
    thread_probe_note_allocation();
    return original_of<char*(__cdecl*)(const char*)>(find("_strdup"))(s);
}
void __cdecl probe_lock(int which) {
    thread_probe_note_wait("_lock");
    original_of<void(__cdecl*)(int)>(find("_lock"))(which);
}
// A module with the C runtime linked in statically imports no malloc; its heap use shows up here
// instead.
LPVOID WINAPI probe_HeapAlloc(HANDLE heap, DWORD flags, SIZE_T n) {
    thread_probe_note_allocation();
    return original_of<LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T)>(find("HeapAlloc"))(heap, flags, n);
}
void WINAPI probe_EnterCriticalSection(LPCRITICAL_SECTION section) {
    thread_probe_note_wait("EnterCriticalSection");
    original_of<void(WINAPI*)(LPCRITICAL_SECTION)>(find("EnterCriticalSection"))(section);
}
// A timeout of 0 only tests the handle and is not counted. Any other value is, even if the object
// is already signalled and the call returns at once.
DWORD WINAPI probe_WaitForSingleObject(HANDLE h, DWORD ms) {
    if (ms != 0) thread_probe_note_wait("WaitForSingleObject");
    return original_of<DWORD(WINAPI*)(HANDLE, DWORD)>(find("WaitForSingleObject"))(h, ms);
}
DWORD WINAPI probe_WaitForSingleObjectEx(HANDLE h, DWORD ms, BOOL alertable) {
    if (ms != 0) thread_probe_note_wait("WaitForSingleObjectEx");
    return original_of<DWORD(WINAPI*)(HANDLE, DWORD, BOOL)>(find("WaitForSingleObjectEx"))(h, ms, alertable);
}
DWORD WINAPI probe_WaitForMultipleObjects(DWORD n, const HANDLE* hs, BOOL all, DWORD ms) {
    if (ms != 0) thread_probe_note_wait("WaitForMultipleObjects");
    return original_of<DWORD(WINAPI*)(DWORD, const HANDLE*, BOOL, DWORD)>(find("WaitForMultipleObjects"))(n, hs, all, ms);
}
void WINAPI probe_Sleep(DWORD ms) {
    thread_probe_note_wait("Sleep");
    original_of<void(WINAPI*)(DWORD)>(find("Sleep"))(ms);
}
DWORD WINAPI probe_SleepEx(DWORD ms, BOOL alertable) {
    thread_probe_note_wait("SleepEx");
    return original_of<DWORD(WINAPI*)(DWORD, BOOL)>(find("SleepEx"))(ms, alertable);
}
BOOL WINAPI probe_SwitchToThread() {
    thread_probe_note_wait("SwitchToThread");
    return original_of<BOOL(WINAPI*)()>(find("SwitchToThread"))();
}
void WINAPI probe_AcquireSRWLockExclusive(PSRWLOCK l) {
    thread_probe_note_wait("AcquireSRWLockExclusive");
    original_of<void(WINAPI*)(PSRWLOCK)>(find("AcquireSRWLockExclusive"))(l);
}
void WINAPI probe_AcquireSRWLockShared(PSRWLOCK l) {
    thread_probe_note_wait("AcquireSRWLockShared");
    original_of<void(WINAPI*)(PSRWLOCK)>(find("AcquireSRWLockShared"))(l);
}
// Counted for a timeout of 0 too: the critical section is taken again before the call returns, and
// that can block.
BOOL WINAPI probe_SleepConditionVariableCS(PCONDITION_VARIABLE cv, PCRITICAL_SECTION cs, DWORD ms) {
    thread_probe_note_wait("SleepConditionVariableCS");
    return original_of<BOOL(WINAPI*)(PCONDITION_VARIABLE, PCRITICAL_SECTION, DWORD)>(find("SleepConditionVariableCS"))(
        cv, cs, ms);
}
BOOL WINAPI probe_SleepConditionVariableSRW(PCONDITION_VARIABLE cv, PSRWLOCK l, DWORD ms, ULONG flags) {
    thread_probe_note_wait("SleepConditionVariableSRW");
    return original_of<BOOL(WINAPI*)(PCONDITION_VARIABLE, PSRWLOCK, DWORD, ULONG)>(find("SleepConditionVariableSRW"))(
        cv, l, ms, flags);
}

// The reverse of original_of: stores a function pointer of any signature in the table's untyped
// field, by copying its bits.
template <typename F>
void* address(F f) {
    void* p;
    static_assert(sizeof p == sizeof f);
    std::memcpy(&p, &f, sizeof p);
    return p;
}

// Each name must be the very string its replacement passes to find. A mismatch would end at the
// first entry, and the call would be forwarded to malloc with the wrong signature. The last field
// is true for the functions that allocate.
hook hooks[] = {
    {"malloc", address(&probe_malloc), nullptr, true},
    {"calloc", address(&probe_calloc), nullptr, true},
    {"realloc", address(&probe_realloc), nullptr, true},
    {"_aligned_malloc", address(&probe_aligned_malloc), nullptr, true},
    {"_strdup", address(&probe_strdup), nullptr, true},
    {"HeapAlloc", address(&probe_HeapAlloc), nullptr, true},
    {"_lock", address(&probe_lock), nullptr, false},
    {"EnterCriticalSection", address(&probe_EnterCriticalSection), nullptr, false},
    {"WaitForSingleObject", address(&probe_WaitForSingleObject), nullptr, false},
    {"WaitForSingleObjectEx", address(&probe_WaitForSingleObjectEx), nullptr, false},
    {"WaitForMultipleObjects", address(&probe_WaitForMultipleObjects), nullptr, false},
    {"Sleep", address(&probe_Sleep), nullptr, false},
    {"SleepEx", address(&probe_SleepEx), nullptr, false},
    {"SwitchToThread", address(&probe_SwitchToThread), nullptr, false},
    {"AcquireSRWLockExclusive", address(&probe_AcquireSRWLockExclusive), nullptr, false},
    {"AcquireSRWLockShared", address(&probe_AcquireSRWLockShared), nullptr, false},
    {"SleepConditionVariableCS", address(&probe_SleepConditionVariableCS), nullptr, false},
    {"SleepConditionVariableSRW", address(&probe_SleepConditionVariableSRW), nullptr, false},
};

// Runs inside every hooked call, possibly on several threads at once, so it only reads the table
// and neither allocates nor locks.
hook& find(const char* name) {
    for (hook& h : hooks)
        if (std::strcmp(h.name, name) == 0) return h;
    return hooks[0];  // not reached: every replacement names itself
}

// Points one import slot at the replacement.
void replace(ULONG_PTR* slot, hook& h) {
    // A name imported from two libraries is left alone after the first: their heaps need not agree.
    if (h.original && h.original != reinterpret_cast<void*>(*slot)) return;
    // Import slots are commonly read-only once the module is loaded. If the protection cannot be
    // changed, the slot keeps calling the original directly.
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
    h.original = reinterpret_cast<void*>(*slot);
    *slot = reinterpret_cast<ULONG_PTR>(h.replacement);
    // Puts the former protection back. The last argument must point somewhere valid or the call
    // fails, so old is reused.
    VirtualProtect(slot, sizeof *slot, old, &old);
}
}  // namespace

const bool thread_probe::seesEveryLock = false;

// Walks the import table of a module the system has already loaded, so the offsets in its headers
// can be added to base. Watching the same module again changes no slot: each hooked one now holds
// the replacement, which differs from the kept original, and replace returns early.
bool thread_probe_watch(HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // With no imports there is nothing to hook, and the_plugin_library turns the false into an
    // error.
    if (!imports.VirtualAddress) return false;
    bool allocations = false;
    // One descriptor per imported library; the list has no count and ends at an entry whose Name
    // is zero.
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        const DWORD namesAt = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesAt);
        // The two arrays run in step: names[i] tells which function slots[i] calls, and the loader
        // has already put that function's address in the slot.
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal holds a number instead of the offset of a name, so following it
            // would read an unrelated address.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (hook& h : hooks)
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), h.name) == 0) {
                    replace(reinterpret_cast<ULONG_PTR*>(&slots->u1.Function), h);
                    // Stays true once set, so one allocating import among all the libraries is
                    // enough, while a module that imports only waiting functions still answers
                    // false.
                    allocations = allocations || h.allocates;
                }
        }
    }
    return allocations;
}
