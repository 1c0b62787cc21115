/*
 * Blocks the calling thread for at least the given time.
 */
#include <chrono>
#include <thread>

#include "ZK/core/platform.h"

void zk_platform_sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
