// Two pipes built alike by the same commands, one running its execution plan and one running every
// effect on its own: after every pass both must hold the same samples in every buffer and the same
// state in every effect. Each case runs at every vector level this processor supports.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZK/engine/ampdet.h"
#include "ZK/engine/dist.h"
#include "ZK/engine/filters.h"
#include "ZK/engine/simd.h"
#include "rig.h"

// What a build made, in creation order.
struct TwinParts {
    Rig* rig = nullptr;
    std::vector<ZK_Buffer*> buffers;
    std::vector<ZK_Effect*> effects;

    ZK_Buffer* buffer() {
        buffers.push_back(rig->buffer());
        return buffers.back();
    }
    template <class... A>
    ZK_Effect* effect(const char* command, A... args) {
        effects.push_back(rig->effect(command, args...));
        return effects.back();
    }
};

class Twin {
public:
    Twin(int32_t block, const std::function<void(TwinParts&)>& build) {
        for (int side = 0; side < 2; ++side) {
            rigs_[side] = std::make_unique<Rig>(block);
            parts_[side].rig = rigs_[side].get();
            build(parts_[side]);
            ZK_Soundpipe::setCurrent(nullptr);
        }
        rigs_[1]->pipe->planned = false;
    }
    TwinParts& planned() { return parts_[0]; }
    TwinParts& plain() { return parts_[1]; }
    ZK_Soundpipe* plannedPipe() { return rigs_[0]->pipe; }

    // Applies the same change to both sides.
    void each(const std::function<void(TwinParts&)>& change) {
        for (TwinParts& p : parts_) change(p);
    }
    // One pass of n samples of x (buffer 0 is the input) on both sides, then the comparison.
    void pass(const std::vector<int32_t>& x, int32_t n, const std::string& where) {
        for (int side = 0; side < 2; ++side) {
            rigs_[side]->pipe->blockLength = n;
            std::copy(x.begin(), x.begin() + n, parts_[side].buffers[0]->main);
            rigs_[side]->pipe->process();
        }
        compare(where);
    }

private:
    void compare(const std::string& where) {
        for (size_t b = 0; b < parts_[0].buffers.size(); ++b) {
            const ZK_Buffer* p = parts_[0].buffers[b];
            const ZK_Buffer* q = parts_[1].buffers[b];
            ASSERT_EQ(p->capacity, q->capacity);
            for (int32_t j = 0; j < p->capacity; ++j)
                ASSERT_EQ(p->main[j], q->main[j]) << where << ": buffer " << b << ", sample " << j;
        }
        for (size_t e = 0; e < parts_[0].effects.size(); ++e) {
            const auto* dp = dynamic_cast<const ZK_Effect_Dist*>(parts_[0].effects[e]);
            const auto* dq = dynamic_cast<const ZK_Effect_Dist*>(parts_[1].effects[e]);
            if (dp && dq) {
                EXPECT_EQ(dp->bias, dq->bias) << where << ": effect " << e;
            }
            const auto* op = dynamic_cast<const ZK_Effect_Oversam*>(parts_[0].effects[e]);
            const auto* oq = dynamic_cast<const ZK_Effect_Oversam*>(parts_[1].effects[e]);
            if (op && oq) {
                EXPECT_EQ((std::vector<int32_t>{op->p0, op->p1, op->p2, op->m0, op->m1}),
                          (std::vector<int32_t>{oq->p0, oq->p1, oq->p2, oq->m0, oq->m1}))
                    << where << ": effect " << e;
            }
            const auto* lp = dynamic_cast<const ZK_Effect_Onepole*>(parts_[0].effects[e]);
            const auto* lq = dynamic_cast<const ZK_Effect_Onepole*>(parts_[1].effects[e]);
            if (lp && lq) {
                EXPECT_EQ(lp->s, lq->s) << where << ": effect " << e;
            }
            const auto* ap = dynamic_cast<const ZK_Effect_Ampdet*>(parts_[0].effects[e]);
            const auto* aq = dynamic_cast<const ZK_Effect_Ampdet*>(parts_[1].effects[e]);
            if (ap && aq) {
                EXPECT_EQ(ap->envelope, aq->envelope) << where << ": effect " << e;
            }
            const auto* p = dynamic_cast<const ZK_Effect_Bapass*>(parts_[0].effects[e]);
            const auto* q = dynamic_cast<const ZK_Effect_Bapass*>(parts_[1].effects[e]);
            if (!p || !q) continue;
            EXPECT_EQ(p->x1, q->x1) << where << ": effect " << e;
            EXPECT_EQ(p->x2, q->x2) << where << ": effect " << e;
            EXPECT_EQ(p->y1, q->y1) << where << ": effect " << e;
            EXPECT_EQ(p->y2, q->y2) << where << ": effect " << e;
        }
    }

    std::unique_ptr<Rig> rigs_[2];
    TwinParts parts_[2];
};

// A deterministic full-scale signal (a linear congruential sequence), shifted right.
inline std::vector<int32_t> twin_noise(size_t n, uint32_t seed, int shift) {
    std::vector<int32_t> v(n);
    for (auto& x : v) {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<int32_t>(seed) >> shift;
    }
    return v;
}

// The levels to run a case at: every one from SSE2 up to what the processor can run.
inline std::vector<zk_simd> twin_levels() {
    std::vector<zk_simd> levels;
    for (int32_t l = ZK_SIMD_SSE2; l <= zk_simd_runnable(); ++l) levels.push_back(static_cast<zk_simd>(l));
    return levels;
}

// Forces a level for a scope.
class ForcedLevel {
public:
    explicit ForcedLevel(zk_simd level) { zk_simd_force(level); }
    ~ForcedLevel() { zk_simd_force(zk_simd_supported()); }
    ForcedLevel(const ForcedLevel&) = delete;
    ForcedLevel& operator=(const ForcedLevel&) = delete;
};
