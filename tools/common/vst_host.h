// The tools' side of the VST 2.4 interface: a minimal host that creates an effect through its entry
// point, drives the dispatcher in the order hosts do and processes audio in host blocks. Portable;
// loading a shared library is the platform's part (vst_host_dl.cpp for Linux). Every call but the
// processing ones is for the thread that created the host; render and process for one thread at a time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "plugin/vst_abi.h"

using vst_entry_fn = AEffect* (*)(audioMasterCallback);

// A text the effect writes into a buffer of the given size (zeroed first, always terminated).
std::string zk_effect_text(AEffect* effect, int32_t opcode, int32_t index, size_t size);

// What hosts do to start an effect: effOpen, the sample rate, the largest block, resume, start.
void zk_effect_start(AEffect* effect, float rate, int32_t block);

class zk_vst_host {
public:
    zk_vst_host() = default;
    zk_vst_host(const zk_vst_host&) = delete;
    zk_vst_host& operator=(const zk_vst_host&) = delete;
    ~zk_vst_host();

    // Creates the effect through an entry point linked in, or found in a shared library.
    bool create(vst_entry_fn entry, std::string& error);
    bool createFromLibrary(const std::string& path, std::string& error);

    // effOpen, sample rate, block size, resume.
    void start(float rate, int32_t block);
    // Processes the whole of input in host blocks of the block size given to start; output stereo.
    // progress, when set, is called after every block with the frames done.
    void render(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
                void (*progress)(size_t done, size_t total) = nullptr);
    // Processes frames samples of input into left and right in host blocks, as render does: a stream
    // cut into pieces of any length gives the samples of one render only when every piece but the last
    // is a multiple of the block size.
    void process(const float* input, size_t frames, float* left, float* right);
    // Suspend and effClose; the effect is gone afterwards.
    void stop();

    AEffect* effect() const { return effect_; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    // A text the effect writes into a buffer of the given size (zeroed first, always terminated).
    std::string text(int32_t opcode, int32_t index, size_t size);

    float rate() const { return rate_; }
    int32_t block() const { return block_; }

private:
    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    bool adopt(AEffect* e, std::string& error);

    AEffect* effect_ = nullptr;
    void* library_ = nullptr;
    float rate_ = 44100.0f;
    int32_t block_ = 512;
    bool running_ = false;
    std::vector<std::vector<float>> ins_, outs_;
    std::vector<float*> inPtrs_, outPtrs_;
};
