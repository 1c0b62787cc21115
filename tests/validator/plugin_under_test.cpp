/*
 * Makes an effect through the library's entry point, drives it with dispatcher calls and audio
 * blocks, and measures what each block did. validator_create asks the entry for an effect and
 * checks its magic number; a validator_instance then holds it until the destructor stops and
 * closes it. process lays known patterns in the buffers, makes the audio call with the probe
 * armed, and only afterwards compares the buffers and adds its findings to the caller's
 * block_report. Callers check made and call start before process, which uses the effect without a
 * null check.
 */
#include "plugin_under_test.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "vst_host.h"

namespace {
// A host callback that keeps no state, so that any thread may call it for any instance.
intptr_t ZK_VST_CALL host_callback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    // Every request but these two gets 0, which in this interface means the host does not support
    // it.
    switch (opcode) {
        case audioMasterVersion: return kVstVersion;
        case audioMasterSizeWindow: return 1;
        default: return 0;
    }
}

// Past every block: a value no plug-in writes by chance, compared bit for bit.
const float guard_value = -12345.678f;

// Comparing bits lets a NaN in the input equal its own copy, where == would report a change, and
// tells -0.0f from 0.0f.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

audioMasterCallback validator_host() { return &host_callback; }

AEffect* validator_create(std::string& error) {
    const plugin_library& lib = the_plugin_library();
    if (!lib.entry) {
        error = lib.error;
        return nullptr;
    }
    AEffect* e = lib.entry(&host_callback);
    if (!e) error = "VSTPluginMain gave no instance";
    else if (e->magic != kEffectMagic) error = "VSTPluginMain gave something that is no effect";
    return e && e->magic == kEffectMagic ? e : nullptr;
}

// Counts are summed, while firstWait and firstFault keep the earliest, so reports must be added in
// the order they were made. The call number inside firstFault still counts from the start of its
// own report.
void block_report::add(const block_report& o) {
    blocks += o.blocks;
    frames += o.frames;
    nonFinite += o.nonFinite;
    guardsTouched += o.guardsTouched;
    inputsTouched += o.inputsTouched;
    allocations += o.allocations;
    waits += o.waits;
    if (!firstWait) firstWait = o.firstWait;
    peak = std::max(peak, o.peak);
    if (firstFault.empty()) firstFault = o.firstFault;
}

std::string block_report::describe() const {
    std::string s = std::to_string(blocks) + " blocks, " + std::to_string(frames) + " frames: " +
                    std::to_string(nonFinite) + " non-finite, " + std::to_string(guardsTouched) + " guards and " +
                    std::to_string(inputsTouched) + " inputs touched, " + std::to_string(allocations) +
                    " allocations, " + std::to_string(waits) + " waits" + (firstWait ? std::string(" (") + firstWait + ")" : "") +
                    ", peak " + std::to_string(peak);
    if (!firstFault.empty()) s += "; first fault: " + firstFault;
    return s;
}

validator_instance::validator_instance(int32_t maxFrames)
    : effect_(validator_create(error_)), maxFrames_(maxFrames) {
    // Sized for the largest block plus its guard, so that process never has to grow a vector.
    const size_t n = static_cast<size_t>(maxFrames) + guard;
    input_.assign(n, 0.0f);
    inputCopy_.assign(n, 0.0f);
    left_.assign(n, 0.0f);
    right_.assign(n, 0.0f);
}

validator_instance::~validator_instance() {
    if (!effect_) return;
    stop();
    // The effect frees itself on effClose, so the suspend in stop has to come first and nothing
    // may use effect_ afterwards.
    dispatch(effClose);
}

intptr_t validator_instance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return effect_ ? effect_->dispatcher(effect_, opcode, index, value, ptr, opt) : 0;
}

void validator_instance::start(float rate, int32_t maxBlock) {
    zk_effect_start(effect_, rate, maxBlock);
    running_ = true;
}

// The rate changes only while the effect is suspended. Call it between start and stop: it resumes
// the effect without setting running_, so only an earlier start makes a later stop suspend it
// again.
void validator_instance::restart(float rate) {
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
    dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
}

void validator_instance::stop() {
    // A second stop, such as the destructor's after an explicit one, sends nothing.
    if (!running_) return;
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
    running_ = false;
}

void validator_instance::process(const float* input, int32_t frames, block_report& report) {
    const size_t n = static_cast<size_t>(std::clamp(frames, 0, maxFrames_));
    // The guard follows the actual block, not the buffer's end: with maxFrames 512 the vectors
    // hold 576 samples, and a block of 100 uses samples 0 to 99 with its guard at 100 to 163.
    const auto block = static_cast<ptrdiff_t>(n), end = static_cast<ptrdiff_t>(n + guard);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::copy(input, input + n, input_.begin());
    std::fill(input_.begin() + block, input_.begin() + end, guard_value);
    std::copy(input_.begin(), input_.begin() + end, inputCopy_.begin());
    for (std::vector<float>* out : {&left_, &right_}) {
        std::fill(out->begin(), out->begin() + block, nan);
        std::fill(out->begin() + block, out->begin() + end, guard_value);
    }
    float* ins[1] = {input_.data()};
    float* outs[2] = {left_.data(), right_.data()};

    thread_probe::arm();
    effect_->processReplacing(effect_, ins, outs, static_cast<int32_t>(n));
    // Disarmed before any checking, because building the fault text below may allocate and would
    // be charged to the plug-in.
    const thread_probe_counts seen = thread_probe::disarm();

    auto fault = [&](const std::string& what, size_t at) {
        if (report.firstFault.empty())
            report.firstFault = what + " at sample " + std::to_string(at) + " of a block of " + std::to_string(n) +
                                " (call " + std::to_string(report.blocks) + ")";
    };
    // Counted before the checks, so the call number in a fault starts at 1: a NaN at sample 5 of a
    // first block of 32 reads "non-finite output at sample 5 of a block of 32 (call 1)".
    ++report.blocks;
    report.frames += static_cast<int64_t>(n);
    report.allocations += seen.allocations;
    report.waits += seen.waits;
    if (!report.firstWait) report.firstWait = seen.firstWait;
    for (const std::vector<float>* out : {&left_, &right_}) {
        for (size_t i = 0; i < n; ++i) {
            const float x = (*out)[i];
            if (!std::isfinite(x)) {
                ++report.nonFinite;
                fault("non-finite output", i);
            } else {
                report.peak = std::max(report.peak, std::fabs(x));
            }
        }
        for (size_t i = n; i < n + guard; ++i)
            if (!same_bits((*out)[i], guard_value)) {
                ++report.guardsTouched;
                fault("output guard written", i);
            }
    }
    // Covers the input's guard as well, so a write past the end of the input counts as a touched
    // input.
    for (size_t i = 0; i < n + guard; ++i)
        if (!same_bits(input_[i], inputCopy_[i])) {
            ++report.inputsTouched;
            fault("input changed", i);
        }
}
