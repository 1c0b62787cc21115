// Korvessa.exe: the amplifier as a Windows program of its own, on an ASIO driver or the Windows
// wave devices, with the editor in its window.
#include <windows.h>

#include <cstdio>

#include "ZK/core/globals.h"
#include "app/module.h"
#include "platform/win32/rts/rts_asio.h"
#include "platform/win32/rts/rts_win32.h"
#include "platform/win32/standalone/window_win32.h"
#include "standalone/program.h"

namespace {
// A GUI program started from a console writes --list and its errors there; started from a pipe or a
// file it already has its handles.
void attach_console() {
    if (GetStdHandle(STD_OUTPUT_HANDLE) && GetStdHandle(STD_ERROR_HANDLE)) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}
}  // namespace

int main(int argc, char** argv) {
    attach_console();
    // Resources and the editor's window class are this program's own.
    hInstance = GetModuleHandleA(nullptr);
    ZK_initall();
    zk_app_module_start();
    zk_standalone_platform platform;
    platform.program = "Korvessa";
    // ASIO drivers first: the default device is the first driver, else the wave devices.
    platform.backEnds = {&ZK_Rts_Asio::classInit, &ZK_Rts_Win32::classInit};
    platform.runWindow = &zk_win32_run_window;
    const int status = zk_standalone_main(argc, argv, platform);
    zk_app_module_end();
    std::fflush(stdout);
    return status;
}
