/*
 * Splits a pipe's effects into segments that one kernel computes as a whole and effects that run
 * singly, and plays both in list order. Scanning happens only when the pipe's generation or effect
 * count differs from the compiled one; other passes reuse order_ and segments_.
 */
#include "ZK/engine/plan/plan.h"

#include "ZK/engine/effect.h"
#include "ZK/engine/plan/patterns.h"
#include "ZK/engine/soundpipe.h"

void ZK_Plan::compile(const ZK_Soundpipe& pipe) {
    compiled_ = true;
    generation_ = pipe.generation;
    segmentCount_ = 0;
    effectCount_ = pipe.effects.count;
    usable_ = effectCount_ <= kMaxEffects;
    if (!usable_) return;
    int32_t n = 0;
    for (ZK_Effect* e : pipe.effects.owners<ZK_Effect>()) order_[n++] = e;
    for (int32_t i = 0; i < n && segmentCount_ < kMaxSegments;) {
        int32_t taken = 0;
        for (const zk_plan_pattern* p : zk_plan_patterns) {
            taken = p->match(order_ + i, n - i);
            if (taken > 0) {
                segments_[segmentCount_++] = {i, taken, p};
                break;
            }
        }
        // A miss advances by one effect, so an arrangement can start at any index; 6 effects taken
        // at index 3 put the next try at 9.
        i += taken > 0 ? taken : 1;
    }
}

void ZK_Plan::run(ZK_Soundpipe& pipe, zk_simd level) {
    if (!compiled_ || generation_ != pipe.generation || effectCount_ != pipe.effects.count) compile(pipe);
    if (!usable_) {
        for (ZK_Effect* e : pipe.effects.owners<ZK_Effect>()) zk_run_effect(e);
        return;
    }
    int32_t i = 0;
    for (int32_t s = 0; s < segmentCount_; ++s) {
        const Segment& seg = segments_[s];
        for (; i < seg.first; ++i) zk_run_effect(order_[i]);
        if (!seg.pattern->run(order_ + seg.first, seg.count, level))
            for (; i < seg.first + seg.count; ++i) zk_run_effect(order_[i]);
        i = seg.first + seg.count;
    }
    for (; i < effectCount_; ++i) zk_run_effect(order_[i]);
}
