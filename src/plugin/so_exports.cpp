// What the Linux shared object exports besides VSTPluginMain, and its module start. Only in the .so:
// a program linking the plug-in has a main of its own.
#include "ZK/core/globals.h"
#include "platform/x11/desktop_dialog.h"
#include "plugin/entry.h"

// Older hosts look the entry point up as "main". An alias of the same function, named in assembly so
// that the compiler does not treat it as the program's main.
extern "C" AEffect* entry_alias(audioMasterCallback host) __asm__("main");
extern "C" __attribute__((visibility("default"))) AEffect* entry_alias(audioMasterCallback host) {
    return VSTPluginMain(host);
}

namespace {
// Module start: the framework's process-wide values, once, when the host loads the library. In a host,
// the preset bar asks a person for files and a preset error is also shown in a desktop dialog.
struct module_start {
    module_start() {
        ZK_initall();
        zk_desktop_dialogs(true);
    }
} start;
}  // namespace
