// What the Linux shared object exports besides VSTPluginMain, and its module start. Only in the .so:
// a program linking the plug-in has a main of its own.
#include "ZK/core/globals.h"
#include "plugin/entry.h"

// Older hosts look the entry point up as "main". An alias of the same function, named in assembly so
// that the compiler does not treat it as the program's main.
extern "C" AEffect* entry_alias(audioMasterCallback host) __asm__("main");
extern "C" __attribute__((visibility("default"))) AEffect* entry_alias(audioMasterCallback host) {
    return VSTPluginMain(host);
}

namespace {
// Module start: the framework's process-wide values, once, when the host loads the library.
struct module_start {
    module_start() { ZK_initall(); }
} start;
}  // namespace
