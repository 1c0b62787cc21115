/*
 * Puts the calling thread to sleep through the Win32 Sleep call.
 */
#include <windows.h>

#include "ZK/core/platform.h"

void zk_platform_sleep(uint32_t milliseconds) { Sleep(milliseconds); }
