// The render itself, in pieces: input pulled a piece at a time, through the plug-in host, measured
// and written, so that memory stays the same whatever the input's length. The same host blocks as one
// whole render, so the same output samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "audio_out.h"
#include "vst_host.h"

// Peak and mean square of the samples seen.
struct zk_levels {
    // The sum of squares in this many chains, sample i of the input added to chain i % kChains, in
    // sample order: one chain of additions waits on every addition before it.
    static constexpr size_t kChains = 8;
    double peak = 0.0;
    double sums[kChains] = {};
    uint64_t count = 0;
    double sum() const;
    double rms() const;
};

struct zk_render_totals {
    uint64_t frames = 0;
    double cpu = 0.0;  // CPU seconds spent in the plug-in
    zk_levels in, left, right;
    // Adds n frames of the input and the two outputs to their levels.
    void add(const float* input, const float* l, const float* r, size_t n);
};

// Fills up to n input frames; answers how many (0 at the end).
using zk_input_pull = std::function<size_t(float* out, size_t n)>;

// Renders everything pull gives through host (started) into out (open). expected: the frames a
// progress bar counts to (0: no bar). False and the message when the output cannot be written.
bool zk_render_stream(zk_vst_host& host, const zk_input_pull& pull, zk_stereo_writer& out, uint64_t expected,
                      zk_render_totals& totals, std::string& error);

// Clears a progress bar that is showing (before any other line on standard error).
void zk_progress_clear();
