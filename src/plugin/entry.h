// The VST entry point: the host's one way to get a Korvessa instance.
#pragma once
#include "plugin/vst_abi.h"

// Host main thread. Answers the new instance's record, or null when the caller is no VST host (it
// answers 0 to the version question) or the instance cannot be built.
extern "C" AEffect* VSTPluginMain(audioMasterCallback host);
