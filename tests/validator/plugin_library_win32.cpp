// Windows: the DLL loaded with LoadLibrary, as Windows hosts load plug-ins, and handed to the thread
// probe, which watches the calls it makes through its imports.
#include <windows.h>

#include <cstring>
#include <mutex>

#include "plugin_under_test.h"
#include "thread_probe_win32.h"

const plugin_library& the_plugin_library() {
    static plugin_library lib;
    static std::once_flag once;
    std::call_once(once, [] {
        HMODULE module = LoadLibraryA(KORVESSA_PLUGIN_PATH);
        if (!module) {
            lib.error = "cannot load " KORVESSA_PLUGIN_PATH ": error " + std::to_string(GetLastError());
            return;
        }
        if (!thread_probe_watch(module)) {
            lib.error = "the thread probe cannot watch " KORVESSA_PLUGIN_PATH ": it imports no allocation";
            return;
        }
        FARPROC symbol = GetProcAddress(module, "VSTPluginMain");
        if (!symbol) {
            lib.error = KORVESSA_PLUGIN_PATH " exports no VSTPluginMain";
            return;
        }
        std::memcpy(&lib.entry, &symbol, sizeof lib.entry);
    });
    return lib;
}
