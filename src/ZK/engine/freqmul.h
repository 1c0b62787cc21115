// Frequency multipliers: raise the pitch of a monophonic signal by an integer factor k in the time
// domain. Each completed cycle (between rising zero crossings) is repeated k - 1 more times in a
// ring, and the ring is read back k samples per output sample, a fixed latency behind.
// Both read and write the main arrays of their buffers directly: they take no part in the switch
// crossfade.
#pragma once
#include <cstdint>

#include "ZK/engine/effect.h"

// What both multipliers share: their buffers, the factor, the ring's indices, and the options
// that set the first two.
class ZK_Effect_Multiplier : public ZK_Effect {
public:
    // Largest factor "k" takes (six octaves up).
    static constexpr int32_t kMaxFactor = 64;

    ZK_Buffer* in = nullptr;
    ZK_Buffer* out = nullptr;
    int32_t k = 2;
    int32_t w = 0, r = 0, m = 0;  // write index, read index, start of the current cycle
    int32_t p = -1;               // previous input sample

    void forget(const ZK_Object* gone) override { zk_forget(gone, in, out); }

    static ZK_value m_i(ZK_Effect_Multiplier* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Multiplier* e, ZK_value v);
    static ZK_value m_k(ZK_Effect_Multiplier* e, ZK_value v);
};

// Repeats cycles verbatim.
class ZK_Effect_Freqmul : public ZK_Effect_Multiplier {
public:
    static constexpr int32_t kRing = 16384;

    int32_t ring[kRing] = {};

    // Audio thread.
    void process() override;

    static const ZK_option options[];
};

// Alternates verbatim copies with time-reversed mirrored ones, blends its last copy into the next
// cycle, and rejects crossings whose slope does not match the recent ones.
class ZK_Effect_Nefreqmul : public ZK_Effect_Multiplier {
public:
    static constexpr int32_t kRing = 32768;

    double rand = 0.6;   // the lowest slope ratio accepted
    double stab = 0.7;   // smoothing of the average crossing slope
    double slope = 0;    // average slope of accepted crossings
    int32_t ring[kRing] = {};

    // Audio thread.
    void process() override;
    void reset() override;

    static ZK_value m_rand(ZK_Effect_Nefreqmul* e, ZK_value v);
    static ZK_value m_stab(ZK_Effect_Nefreqmul* e, ZK_value v);
    static const ZK_option options[];

private:
    bool accepts(int32_t x) const;
    void copyCycles(int32_t x);
};
