/*
 * Drives a plug-in through its AEffect interface as a host would. A test starts an instance, sends
 * it opcodes or renders audio through it, then stops it, after which the pointer is dead. The call
 * log and the answered version are shared by all instances and keep their contents between tests.
 */
#include "fake_host.h"

#include <algorithm>

intptr_t fake_host_version = kVstVersion;

std::vector<fake_host_call>& fake_host_calls() {
    static std::vector<fake_host_call> calls;
    return calls;
}

intptr_t fake_host(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float) {
    fake_host_calls().push_back({opcode, index, value});
    return opcode == audioMasterVersion ? fake_host_version : 1;
}

intptr_t quiet_host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? kVstVersion : 1;
}

AEffect* fake_host_start(float rate, int32_t block, audioMasterCallback host) {
    AEffect* e = VSTPluginMain(host);
    if (!e) return nullptr;
    dispatch(e, effOpen);
    dispatch(e, effSetSampleRate, 0, 0, nullptr, rate);
    dispatch(e, effSetBlockSize, 0, block);
    // Resume comes last, once rate and block size are set.
    dispatch(e, effMainsChanged, 0, 1);
    return e;
}

std::string text_of(AEffect* e, int32_t opcode, int32_t index, size_t size) {
    // Guard bytes after the host's buffer show a write past its size.
    std::vector<char> buffer(size + 16, '#');
    dispatch(e, opcode, index, 0, buffer.data());
    for (size_t i = size; i < buffer.size(); ++i)
        if (buffer[i] != '#') return "<written past " + std::to_string(size) + " bytes>";
    // strnlen bounds the read when the plug-in fills all size bytes without a terminator.
    return std::string(buffer.data(), strnlen(buffer.data(), size));
}

void fake_host_stop(AEffect* e) {
    dispatch(e, effMainsChanged, 0, 0);
    dispatch(e, effClose);
}

void fake_host_render(AEffect* e, const std::vector<float>& input, int32_t block, std::vector<float>& left,
                      std::vector<float>& right) {
    left.assign(input.size(), 0.0f);
    right.assign(input.size(), 0.0f);
    std::vector<float> in(input);
    for (size_t at = 0; at < input.size(); at += static_cast<size_t>(block)) {
        // The last block may be shorter: 1000 samples with block 512 give 512, then 488. block
        // must be positive, or at never advances.
        const int32_t n = static_cast<int32_t>(std::min(input.size() - at, static_cast<size_t>(block)));
        float* ins[] = {in.data() + at};
        float* outs[] = {left.data() + at, right.data() + at};
        e->processReplacing(e, ins, outs, n);
    }
}
