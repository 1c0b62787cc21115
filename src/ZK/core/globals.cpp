/*
 * Defines the process-wide values; the lock is constructed on first use.
 */
#include "ZK/core/globals.h"

const char* ZK_specialobject = nullptr;
void* hInstance = nullptr;
ZK_Chain ZK_Rts_instances;

void ZK_initall() {}

std::mutex& zk_construction_lock() {
    static std::mutex lock;
    return lock;
}
