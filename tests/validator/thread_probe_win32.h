// The thread probe on Windows: a DLL reaches the C runtime and the system through its import table,
// so the probe points that table's entries for allocation and waiting at functions of its own, which
// count on an armed thread and call the originals.
#pragma once
#include <windows.h>

// Watches the module's calls from now on; false when it imports no allocation function at all (then
// the probe would see nothing, and says so).
bool thread_probe_watch(HMODULE module);
