/*
 * Keeps a constant table of the system's functions and a changeable copy that callers use, so a
 * replaced entry can be restored from the constant one.
 */
#include "platform/win32/rts/winmm_api.h"

namespace {
// Wrapped because Sleep and WaitForSingleObject have the Windows calling convention, while the
// table's two pointers are plain functions.
void system_sleep(DWORD ms) { Sleep(ms); }
DWORD system_wait(HANDLE object, DWORD ms) { return WaitForSingleObject(object, ms); }

const zk_winmm_api system_api = {
    &waveInOpen,  &waveInClose,  &waveInPrepareHeader,  &waveInAddBuffer, &waveInStart,  &waveInStop, &waveInReset,
    &waveOutOpen, &waveOutClose, &waveOutPrepareHeader, &waveOutWrite,    &waveOutReset, &system_sleep, &system_wait,
};
zk_winmm_api current_api = system_api;
}  // namespace

zk_winmm_api& zk_winmm() { return current_api; }
const zk_winmm_api& zk_winmm_system() { return system_api; }
