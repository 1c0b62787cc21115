// The plug-in as the validator sees it: the built shared object (or DLL) opened as hosts open it,
// instances made through its exported VSTPluginMain and driven through the AEffect record alone, as a host does.
// Blocks run with every output sample pre-filled with NaN and guard samples past the block, and each
// audio call runs with the thread probe armed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "plugin/vst_abi.h"
#include "thread_probe.h"

// The plug-in's entry point, from the shared object or DLL named at build time: opened once, on first
// use, and kept for the life of the program (instances of it may outlive any one test). The platform's
// part; entry is null and error says why when it cannot be loaded.
struct plugin_library {
    AEffect* (*entry)(audioMasterCallback) = nullptr;
    std::string error;
};
const plugin_library& the_plugin_library();

// The validator's host callback, and an instance made through the entry point (null, with the reason
// in error, when there is none).
audioMasterCallback validator_host();
AEffect* validator_create(std::string& error);

// What a stream of blocks did; every count should stay zero.
struct block_report {
    int64_t blocks = 0, frames = 0;
    int64_t nonFinite = 0;        // output samples that are NaN or infinite (the pre-fill left standing)
    int64_t guardsTouched = 0;    // guard samples past the block that changed
    int64_t inputsTouched = 0;    // input samples the plug-in changed
    int64_t allocations = 0, waits = 0;
    const char* firstWait = nullptr;
    float peak = 0.0f;            // the largest output magnitude
    std::string firstFault;       // where the first fault showed

    bool clean() const { return nonFinite == 0 && guardsTouched == 0 && inputsTouched == 0 && allocations == 0 && waits == 0; }
    void add(const block_report& other);
    std::string describe() const;
};

// An instance and the buffers for its blocks; all memory is allocated before the first block.
class validator_instance {
public:
    static constexpr int32_t guard = 64;
    explicit validator_instance(int32_t maxFrames);
    ~validator_instance();
    validator_instance(const validator_instance&) = delete;
    validator_instance& operator=(const validator_instance&) = delete;

    bool made() const { return effect_ != nullptr; }
    const std::string& error() const { return error_; }
    AEffect* effect() const { return effect_; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

    // effOpen, the rate, the largest block, resume and start: as hosts start an effect.
    void start(float rate, int32_t maxBlock);
    // Suspend, optionally at a new rate, and resume: as hosts do between blocks.
    void restart(float rate);
    void stop();

    // One processReplacing call of frames samples of input (frames <= maxFrames); the probe counts on
    // the calling thread for the call alone.
    void process(const float* input, int32_t frames, block_report& report);

private:
    AEffect* effect_ = nullptr;
    std::string error_;
    int32_t maxFrames_;
    bool running_ = false;
    std::vector<float> input_, inputCopy_, left_, right_;
};
