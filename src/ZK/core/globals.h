// Process-wide values of the framework core, set up at module start.
#pragma once
#include <mutex>

#include "ZK/core/chain.h"

// The creation word of the command whose factory is running, or null.
extern const char* ZK_specialobject;
// The module's instance handle, stored by the module entry; the platform layer gives it meaning.
extern void* hInstance;
// Devices of the stand-alone real-time audio back ends register here; the plug-in never does.
extern ZK_Chain ZK_Rts_instances;

// Building or tearing down a set of objects goes through process-wide state (the current pipe that
// new buffers and effects join, the special object of a factory): whoever does it holds this lock
// for the whole set, so that instances built on several threads at once never mix. Any thread; never
// the audio thread.
std::mutex& zk_construction_lock();

// Framework-wide initialisation, called once when the module is attached. Module start has done it all.
void ZK_initall();
