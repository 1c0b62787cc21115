/*
 * Hosts one VST2 effect: create calls the entry point and adopts the effect it answers, start
 * opens it and sizes the channel buffers, process feeds it block by block, and stop closes it. The
 * effect's questions come back through the static callback, which finds its host in the effect's
 * user field, or in g_creating while the entry point still runs. start must follow a successful
 * create and come before process or render, which use its buffers without checking.
 */
#include "vst_host.h"

#include <algorithm>
#include <cstring>

namespace {
// The host whose effect is being created: the effect's user field is not set yet during its entry.
zk_vst_host* g_creating = nullptr;
}

zk_vst_host::~zk_vst_host() {
    stop();
    // The library stays loaded: a plug-in may leave threads or atexit handlers behind.
}

intptr_t zk_vst_host::callback(AEffect* effect, int32_t opcode, int32_t, intptr_t, void*, float) {
    // Before adopt has run, the effect may be null or have no user value yet, so g_creating stands
    // in. With neither, the answers below fall back to 44100 and 512.
    zk_vst_host* self = effect && effect->user ? static_cast<zk_vst_host*>(effect->user) : g_creating;
    switch (opcode) {
        case audioMasterVersion: return kVstVersion;
        case audioMasterCurrentId: return effect ? effect->uniqueID : 0;
        case audioMasterSizeWindow: return 1;  // no window to size, but the request is fine
        case audioMasterGetSampleRate: return self ? static_cast<intptr_t>(self->rate_) : 44100;
        case audioMasterGetBlockSize: return self ? self->block_ : 512;
        default: return 0;
    }
}

bool zk_vst_host::adopt(AEffect* e, std::string& error) {
    if (!e) {
        error = "the plug-in gave no effect instance";
        return false;
    }
    if (e->magic != kEffectMagic) {
        error = "the plug-in's entry point answered something that is no VST effect";
        return false;
    }
    // Reached only after the magic number matched, so a refused effect leaves effect_ null, and
    // dispatch and stop then do nothing.
    e->user = this;
    effect_ = e;
    return true;
}

bool zk_vst_host::create(vst_entry_fn entry, std::string& error) {
    g_creating = this;
    AEffect* e = entry(&zk_vst_host::callback);
    g_creating = nullptr;
    return adopt(e, error);
}

intptr_t zk_vst_host::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return effect_ ? effect_->dispatcher(effect_, opcode, index, value, ptr, opt) : 0;
}

std::string zk_effect_text(AEffect* effect, int32_t opcode, int32_t index, size_t size) {
    // Generous slack: plug-ins are known to write past the sizes they are given.
    std::vector<char> buffer(std::max<size_t>(size, 256) + 1, 0);
    if (effect) effect->dispatcher(effect, opcode, index, 0, buffer.data(), 0.0f);
    buffer.back() = 0;
    return std::string(buffer.data());
}

std::string zk_vst_host::text(int32_t opcode, int32_t index, size_t size) { return zk_effect_text(effect_, opcode, index, size); }

void zk_effect_start(AEffect* e, float rate, int32_t block) {
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, rate);
    e->dispatcher(e, effSetBlockSize, 0, block, nullptr, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    e->dispatcher(e, effStartProcess, 0, 0, nullptr, 0.0f);
}

void zk_vst_host::start(float rate, int32_t block) {
    // Stored before the effect is started, because it may ask for the rate or block size through
    // the callback during these very calls.
    rate_ = rate;
    block_ = block;
    zk_effect_start(effect_, rate, block);
    running_ = true;
    // At least one input and two outputs are allocated whatever the effect declares.
    const size_t nIn = static_cast<size_t>(std::max(effect_->numInputs, 1));
    const size_t nOut = static_cast<size_t>(std::max(effect_->numOutputs, 2));
    ins_.assign(nIn, std::vector<float>(static_cast<size_t>(block)));
    outs_.assign(nOut, std::vector<float>(static_cast<size_t>(block)));
    // Rebuilt on every start: assign may move the channel buffers, which would leave old pointers
    // dangling.
    inPtrs_.clear();
    outPtrs_.clear();
    for (auto& v : ins_) inPtrs_.push_back(v.data());
    for (auto& v : outs_) outPtrs_.push_back(v.data());
}

void zk_vst_host::process(const float* input, size_t frames, float* left, float* right) {
    const bool replacing = (effect_->flags & effFlagsCanReplacing) != 0;
    const bool mono = effect_->numOutputs < 2;
    for (size_t at = 0; at < frames; at += static_cast<size_t>(block_)) {
        // The last block may be short: 1200 frames at a block size of 512 go out as 512, 512 and
        // 176.
        const size_t n = std::min(frames - at, static_cast<size_t>(block_));
        // The mono input goes to every input channel the effect declares.
        for (auto& ch : ins_) std::copy(input + at, input + at + n, ch.begin());
        // The older process call adds to what the output buffers hold, so they must start from
        // silence.
        for (auto& ch : outs_) std::fill(ch.begin(), ch.end(), 0.0f);
        if (replacing) effect_->processReplacing(effect_, inPtrs_.data(), outPtrs_.data(), static_cast<int32_t>(n));
        else effect_->process(effect_, inPtrs_.data(), outPtrs_.data(), static_cast<int32_t>(n));
        std::copy(outs_[0].begin(), outs_[0].begin() + n, left + at);
        // An effect with a single output is heard on both sides.
        const auto& r = mono ? outs_[0] : outs_[1];
        std::copy(r.begin(), r.begin() + n, right + at);
    }
}

void zk_vst_host::render(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
                         void (*progress)(size_t, size_t)) {
    const size_t total = input.size();
    left.assign(total, 0.0f);
    right.assign(total, 0.0f);
    // Hands process one block at a time only so that progress can be reported between blocks; the
    // sample split is the same as in a single call.
    for (size_t at = 0; at < total; at += static_cast<size_t>(block_)) {
        const size_t n = std::min(total - at, static_cast<size_t>(block_));
        process(input.data() + at, n, left.data() + at, right.data() + at);
        if (progress) progress(at + n, total);
    }
}

// May be called repeatedly: the first call clears effect_, so a later one, such as the
// destructor's, returns at once. Processing is stopped and the effect suspended before effClose,
// and only if start had run.
void zk_vst_host::stop() {
    if (!effect_) return;
    if (running_) {
        dispatch(effStopProcess);
        dispatch(effMainsChanged, 0, 0);
    }
    running_ = false;
    dispatch(effClose);
    effect_ = nullptr;
}
