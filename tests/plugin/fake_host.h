// A fake host for the plug-in tests: creates instances through the entry point and records what the
// plug-in asks of it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "plugin/entry.h"
#include "plugin/main_vst.h"

struct fake_host_call {
    int32_t opcode;
    int32_t index;
    intptr_t value;
};

// Calls the plug-in made to the host, across every instance.
std::vector<fake_host_call>& fake_host_calls();
// The host callback: answers version 2400 (or what fake_host_version says) and 1 to the rest.
intptr_t fake_host(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float);
extern intptr_t fake_host_version;
// A host callback that records nothing, so that several threads may call it at once.
intptr_t quiet_host(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float);

// An instance as a host starts it: entry point, open, rate, block size, resume.
AEffect* fake_host_start(float rate = 44100.0f, int32_t block = 512, audioMasterCallback host = &fake_host);
inline ZK_Main_Vst* instance_of(AEffect* e) { return static_cast<ZK_Main_Vst*>(e->object); }
inline intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                         float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}
std::string text_of(AEffect* e, int32_t opcode, int32_t index, size_t size);
// Suspend and close: the instance deletes itself.
void fake_host_stop(AEffect* e);

// Renders input through an instance in host blocks of the given size; left and right interleaved
// as two vectors.
void fake_host_render(AEffect* e, const std::vector<float>& input, int32_t block, std::vector<float>& left,
                      std::vector<float>& right);
