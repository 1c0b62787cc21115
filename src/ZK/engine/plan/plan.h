// ZK_Plan: the execution plan of a sound pipe. The pipe's effects run in their order as always; where
// consecutive effects form an arrangement that a kernel computes faster as a whole (a bank of
// band-pass filters with their gains, for instance), the plan runs that kernel in their place. The
// plan is compiled from the pipe's effect list whenever the list changes, and every kernel checks at
// the start of each pass that its effects are still wired, switched and moded as it assumes; where
// one is not, those effects run one by one. Either way every output bit is what the plain pass gives.
#pragma once
#include <cstdint>

#include "ZK/engine/simd.h"

class ZK_Effect;
class ZK_Soundpipe;

// One arrangement: how many effects from effects[0] on it covers (0: none), and its kernel, which
// either runs them all for this pass and answers true, or touches nothing and answers false.
struct zk_plan_pattern {
    const char* name;
    int32_t (*match)(ZK_Effect* const* effects, int32_t available);
    bool (*run)(ZK_Effect* const* effects, int32_t count, zk_simd level);
};

class ZK_Plan {
public:
    // Pipes with more effects than this run plain.
    static constexpr int32_t kMaxEffects = 1024;
    static constexpr int32_t kMaxSegments = 64;

    // One pass over the pipe's effects at the given level (not PLAIN). Audio thread; allocates nothing.
    void run(ZK_Soundpipe& pipe, zk_simd level);

    // What the last compile found, for tests and benchmarks: the number of segments, and the name and
    // extent of segment i.
    int32_t segments() const { return segmentCount_; }
    const char* segmentName(int32_t i) const { return segments_[i].pattern->name; }
    int32_t segmentFirst(int32_t i) const { return segments_[i].first; }
    int32_t segmentCount(int32_t i) const { return segments_[i].count; }

private:
    struct Segment {
        int32_t first = 0;  // index in order_
        int32_t count = 0;
        const zk_plan_pattern* pattern = nullptr;
    };
    void compile(const ZK_Soundpipe& pipe);

    bool compiled_ = false;
    uint32_t generation_ = 0;  // the pipe's generation when compiled
    int32_t effectCount_ = 0;
    bool usable_ = false;      // false: the pipe has too many effects for the plan
    ZK_Effect* order_[kMaxEffects] = {};
    Segment segments_[kMaxSegments];
    int32_t segmentCount_ = 0;
};
