// Linux: the shared object opened with dlopen, as Linux hosts open plug-ins.
#include <dlfcn.h>

#include <cstring>
#include <mutex>

#include "plugin_under_test.h"

const plugin_library& the_plugin_library() {
    static plugin_library lib;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW resolves the plug-in's function references here, so a missing one fails the
        // load with a message.
        void* handle = dlopen(KORVESSA_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            lib.error = std::string("cannot load " KORVESSA_PLUGIN_PATH ": ") + (why ? why : "?");
            return;
        }
        void* symbol = dlsym(handle, "VSTPluginMain");
        if (!symbol) {
            lib.error = KORVESSA_PLUGIN_PATH " exports no VSTPluginMain";
            return;
        }
        // dlsym gives an object pointer, so its bits are copied into the function pointer without
        // a cast between the two kinds. Until this line entry is null, which validator_create
        // takes as a failed load.
        std::memcpy(&lib.entry, &symbol, sizeof lib.entry);
    });
    return lib;
}
