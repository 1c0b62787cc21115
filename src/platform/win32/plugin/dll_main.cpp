// The module entry of the Windows plug-in DLL. The loader calls it for every attach and detach.
#include <windows.h>

#include "ZK/core/globals.h"
#include "app/module.h"

// Loader thread (the host thread that calls LoadLibrary or FreeLibrary, or a thread starting or ending).
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // Resources and the window class are looked up in this module, never in the host program.
    hInstance = instance;
    if (reason == DLL_PROCESS_ATTACH) {
        ZK_initall();
        zk_app_module_start();
    } else if (reason == DLL_PROCESS_DETACH) {
        zk_app_module_end();
    }
    return TRUE;
}
