#include "plugin/entry.h"

#include <new>

#include "ZK/core/platform.h"
#include "plugin/main_vst.h"

extern "C" AEffect* VSTPluginMain(audioMasterCallback host) {
    if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    // The instance is built with the arithmetic settings every later call runs with.
    const zk_platform_fpu_scope fpu;
    try {
        ZK_Main_Vst* plugin = new ZK_Main_Vst(host);
        return plugin->getAeffect();
    } catch (const std::bad_alloc&) {
        // Nothing half-built reaches the host: the members built so far are gone with the throw.
        return nullptr;
    }
}
