// Sending a command to one of the application's objects. An object that could not be made (its
// class is not in this build) is skipped instead of being addressed at 0.
#pragma once
#include "ZK/core/interpreter.h"

template <class... A>
inline void zk_send(const char* command, const void* target, A... args) {
    if (target) ZK_cmd(command, target, args...);
}
