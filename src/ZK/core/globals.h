// Process-wide values of the framework core, set up at module start.
#pragma once
#include "ZK/core/chain.h"

// The creation word of the command whose factory is running, or null.
extern const char* ZK_specialobject;
// The module's instance handle, stored by the module entry; the platform layer gives it meaning.
extern void* hInstance;
// Devices of the stand-alone real-time audio back ends register here; the plug-in never does.
extern ZK_Chain ZK_Rts_instances;

// Framework-wide initialisation, called once when the module is attached. Module start has done it all.
void ZK_initall();
