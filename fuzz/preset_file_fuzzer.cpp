// Fuzzes the preset loader: the input is a preset file, loaded into an instance through the loader
// the preset bar and the tools use, then a full-scale signal is processed so that what a loaded preset
// does to the engine counts too. Anything but a refusal that changes nothing, or finite output, stops
// the fuzzer. The output's level is not bounded: settings at the ends of their ranges take a full-scale
// input up to the engine's ceiling (+18 dBFS) by the engine's own arithmetic.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/preset_file.h"
#include "platform/common/message_sink.h"
#include "plugin/entry.h"
#include "plugin/main_vst.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int32_t kBlock = 512;
constexpr int32_t kBlocks = 6;           // the load's fade out and in, then four blocks of the new sound
constexpr int32_t kHalfPeriod = 50;      // a 441 Hz square wave between -1 and +1

// The file as the loader sees it: one item of n bytes per read, as the standard C file gives them.
class memory_preset_file : public zk_preset_file {
public:
    memory_preset_file(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool openRead(const char*) override {
        open_ = true;
        at_ = 0;
        return true;
    }
    bool openWrite(const char*) override { return false; }
    bool isOpen() const override { return open_; }
    long size() override {
        at_ = size_;
        return static_cast<long>(size_);
    }
    bool rewind() override {
        at_ = 0;
        return true;
    }
    bool read(void* bytes, size_t n) override {
        if (n > size_ - at_) return false;
        std::memcpy(bytes, data_ + at_, n);
        at_ += n;
        return true;
    }
    bool write(const void*, size_t) override { return false; }
    bool close() override {
        open_ = false;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool open_ = false;
};

intptr_t host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

intptr_t dispatch(AEffect* e, int32_t opcode, intptr_t value = 0, float opt = 0.0f) {
    return e->dispatcher(e, opcode, 0, value, nullptr, opt);
}

[[noreturn]] void finding(const char* what, int32_t at, float value) {
    std::fprintf(stderr, "preset fuzzer: %s (sample or parameter %d: %g)\n", what, at, static_cast<double>(value));
    std::abort();
}

AEffect* instance() {
    static AEffect* e = [] {
        AEffect* made = VSTPluginMain(&host);
        if (!made) finding("no instance", 0, 0.0f);
        dispatch(made, effOpen);
        dispatch(made, effSetSampleRate, 0, kRate);
        dispatch(made, effSetBlockSize, kBlock);
        dispatch(made, effMainsChanged, 1);
        return made;
    }();
    return e;
}

float in[kBlock], left[kBlock], right[kBlock];

void process(AEffect* e, int32_t block) {
    for (int32_t i = 0; i < kBlock; ++i) in[i] = ((block * kBlock + i) / kHalfPeriod) % 2 ? 1.0f : -1.0f;
    float* ins[] = {in};
    float* outs[] = {left, right};
    e->processReplacing(e, ins, outs, kBlock);
}

// The instance as made, without the cost of making one for each input: the first factory program,
// applied by a block, then every effect's state cleared (as opening does).
void start_over(AEffect* e, ZK_Application& app) {
    app.currentProgram = 0;
    app.loadProgram();
    process(e, 0);
    dispatch(e, effOpen);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are expected by the thousand: the loader's answer is checked, not printed.
    zk_headless_echo_messages(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AEffect* e = instance();
    ZK_Application& app = static_cast<ZK_Main_Vst*>(e->object)->app;
    start_over(e, app);

    float before[zk_host_param_count];
    for (int32_t n = 0; n < zk_host_param_count; ++n) before[n] = e->getParameter(e, n);
    memory_preset_file file(data, size);
    const bool refused = app.loadPresetFrom(file, "fuzz.ruxa") != nullptr;
    for (int32_t n = 0; refused && n < zk_host_param_count; ++n) {
        const float now = e->getParameter(e, n);
        if (std::memcmp(&before[n], &now, sizeof now) != 0) finding("a refused preset changed a parameter", n, now);
    }
    // What a refused file leaves is the instance as it was: only a loaded preset is played.
    for (int32_t block = 0; !refused && block < kBlocks; ++block) {
        process(e, block);
        for (int32_t i = 0; i < kBlock; ++i) {
            for (float s : {left[i], right[i]}) {
                if (!std::isfinite(s)) finding("non-finite output", block * kBlock + i, s);
            }
        }
    }
    return 0;
}
