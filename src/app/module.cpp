/*
 * Reports success to the module entry from both hooks, doing no work.
 */
#include "app/module.h"

#include "ZK/core/result.h"

const char* zk_app_module_start() { return ZK_OK; }
const char* zk_app_module_end() { return ZK_OK; }
