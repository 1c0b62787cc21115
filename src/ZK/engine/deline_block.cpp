// The delay line's block path: the same pass as the sample-by-sample loop, reorganised so that each
// tap runs over a chunk of the block at a time. A chunk is short enough that every tap reads a sample
// written before the one being computed (never one the chunk writes later), and that every tap of a
// group with feedback reads a sample written before the chunk, so that:
//   1. the feedback groups' sums come from the memory as it was before the chunk,
//   2. the chunk's samples (input plus feedback) can then be written all at once,
//   3. the other groups' sums read the memory as the sample loop would have seen it.
// The outputs are combined group by group, which keeps the order in which the groups combine into a
// shared buffer at each index. Sums wrap, so the order of the taps in a sum does not matter.
#include <algorithm>

#include "ZK/core/fixed.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/deline.h"
#include "ZK/engine/deline_loops.h"

namespace {
constexpr uint32_t kMask = ZK_Effect_Deline::kMemory - 1;
}

// The table walk: group g's taps start at t; its gain, output and feedback follow them.
int32_t ZK_Effect_Deline::blockLength(const int32_t* in, int32_t n) const {
    if (n <= 0) return 0;
    const int32_t* table = table_.get();
    int32_t chunk = std::min(n, kBlockMax), feedbackGroups = 0;
    for (int32_t g = 0, t = 0; g < preparedGroups_; ++g) {
        const int32_t taps = groupTaps_[g], slot = table[t + 2 * taps + 2], feedback = table[t + 2 * taps + 3];
        if (feedback != 0 && ++feedbackGroups > kBlockFeedbackGroups) return 0;
        for (int32_t k = 0; k < taps; ++k) {
            // How many samples back the tap reads: 0 would read the slot about to be written.
            const int32_t back = static_cast<int32_t>((static_cast<uint32_t>(table[t + 2 * k]) + 1u) & kMask);
            if (back == 0) return 0;
            // Within a chunk, no tap may read a slot the chunk writes later, and a feedback tap
            // must read one written before the chunk.
            chunk = std::min(chunk, kMemory - back);
            if (feedback != 0) chunk = std::min(chunk, back);
        }
        // Writing into the input buffer is safe only where the sample loop writes what it has read.
        if (slot) {
            const Output& out = outputs_[slot - 1];
            if (out.length > 0 && out.end - out.length == in && out.length != n) return 0;
        }
        t += 2 * taps + 4;
    }
    return chunk >= kBlockMin || chunk == n ? chunk : 0;
}

// sum[i] = the group's tap sum for sample i of the block, reading the memory as it stands. Silent taps
// add nothing and are skipped; the others go a few at a time, each reading one run of the memory,
// except a tap whose run meets the memory's beginning, which goes on its own in two.
void ZK_Effect_Deline::accumulate(int32_t* sum, int32_t t, int32_t taps, uint32_t p, int32_t n,
                                  const zk_deline_loops& loops) const {
    const int32_t* table = table_.get();
    const int32_t* memory = memory_.get();
    bool first = true;
    const int32_t* runs[zk_deline_loops::kMaxTaps];
    int32_t amplitudes[zk_deline_loops::kMaxTaps];
    int32_t gathered = 0;
    for (int32_t k = 0; k < taps; ++k) {
        const int32_t a = table[t + 2 * k + 1];
        if (a == 0) continue;
        const uint32_t start = (p + static_cast<uint32_t>(table[t + 2 * k]) + 1u) & kMask;
        // Sample i reads start - i: one run down to the memory's beginning, then one from its end.
        const int32_t down = std::min<int32_t>(n, static_cast<int32_t>(start) + 1);
        if (down < n) {
            const int32_t* const parts[2] = {memory + start, memory + start + kMemory - down};
            loops.taps(sum, &parts[0], &a, 1, down, first);
            loops.taps(sum + down, &parts[1], &a, 1, n - down, first);
            first = false;
            continue;
        }
        runs[gathered] = memory + start;
        amplitudes[gathered] = a;
        if (++gathered == zk_deline_loops::kMaxTaps) {
            loops.taps(sum, runs, amplitudes, gathered, n, first);
            first = false;
            gathered = 0;
        }
    }
    if (gathered > 0)
        loops.taps(sum, runs, amplitudes, gathered, n, first);
    else if (first)
        std::fill(sum, sum + n, 0);
}

void ZK_Effect_Deline::runBlock(const int32_t* in, int32_t from, int32_t count, int32_t n, const zk_deline_loops& loops) {
    const int32_t* table = table_.get();
    int32_t* memory = memory_.get();
    const uint32_t p = static_cast<uint32_t>(position) & kMask;
    int32_t* fed = scratch_.get();        // the feedback into each sample
    int32_t* sum = fed + kBlockMax;       // one group's sums
    int32_t* kept = sum + kBlockMax;      // the feedback groups' sums, one row each

    in += from;
    bool unfed = true;
    for (int32_t g = 0, t = 0, f = 0; g < preparedGroups_; ++g) {
        const int32_t taps = groupTaps_[g], feedback = table[t + 2 * taps + 3];
        if (feedback != 0) {
            int32_t* s = kept + kBlockMax * f++;
            accumulate(s, t, taps, p, count, loops);
            loops.feed(fed, s, count, feedback, unfed);
            unfed = false;
        }
        t += 2 * taps + 4;
    }
    // Sample i goes to p - i: one run down to the memory's beginning, then one from its end.
    const int32_t down = std::min<int32_t>(count, static_cast<int32_t>(p) + 1);
    loops.write(memory + p, in, unfed ? nullptr : fed, down);
    loops.write(memory + p + kMemory - down, in + down, unfed ? nullptr : fed + down, count - down);

    for (int32_t g = 0, t = 0, f = 0; g < preparedGroups_; ++g) {
        const int32_t taps = groupTaps_[g], gain = table[t + 2 * taps + 1], slot = table[t + 2 * taps + 2];
        const bool feeds = table[t + 2 * taps + 3] != 0;
        const int32_t* s = feeds ? kept + kBlockMax * f++ : sum;
        if (slot) {
            if (!feeds) accumulate(sum, t, taps, p, count, loops);
            const Output& out = outputs_[slot - 1];
            // Sample i of the pass goes to index i - n from the output's end: an output shorter than
            // the input takes only the pass's last samples.
            const int32_t j = std::max(0, n - out.length - from);
            if (j < count) loops.out[mode >= 0 && mode < 6 ? mode : ZK_MODE_SET](out.end + from + j - n, s + j, count - j, gain);
        }
        t += 2 * taps + 4;
    }
    position = static_cast<int32_t>((p - static_cast<uint32_t>(count)) & kMask);
}
