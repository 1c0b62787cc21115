// The rotating-tap pitch shifters: the input runs through a short ring, two taps half a window apart
// sweep through it, and sin^2 windows crossfade them. ZK_Effect_Nshift is the plain method;
// ZK_Effect_Shift normalises the crossfade and cancels its echo with a ring of its own output.
#pragma once
#include <cstdint>
#include <memory>

#include "ZK/engine/effect.h"

// What both shifters share: buffers, rings, phase, step and window, and their options.
class ZK_Effect_Shifter : public ZK_Effect {
public:
    static constexpr int32_t kRing = 8192;
    // The farthest tap, 2N/16384 + 1 samples back, must stay inside the ring: N is kept at or below
    // this (a clock of about 384 kHz), and at 1 or more so that a zero clock divides by nothing.
    static constexpr int32_t kMaxWindow = (kRing - 1) * 16384 / 2;

    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t write = 0;        // w: the newest input sample; moves down
    int32_t phase = 0;        // phi, in 1/16384 sample: the first tap's delay
    int32_t step = 0;         // s: change of phi per sample
    int32_t window = 8388608; // N, in 1/16384 sample

    ZK_Effect_Shifter();
    void update() override;  // N from the clock
    void reset() override;   // both rings silent; w and phi stay
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    const int32_t* inputRing() const { return inRing_.get(); }
    const int32_t* outputRing() const { return outRing_.get(); }

    static ZK_value m_i(ZK_Effect_Shifter* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Shifter* e, ZK_value v);
    static ZK_value m_s(ZK_Effect_Shifter* e, ZK_value v);
    static ZK_value m_p(ZK_Effect_Shifter* e, ZK_value v);

protected:
    // The complementary window gains for a phase; recomputed only when the phase moves.
    struct Gains {
        int32_t phase = -1, window = 0;
        long double g1 = 0, g2 = 0;
        long double r = 0, q = 0;  // the smaller gain over the larger, and one over the larger
        bool valid = false;
    };
    // Steps 1-2 of a sample: writes x into the input ring and moves the phase.
    void advance(int32_t x, int32_t N);
    static void gains(Gains& g, int32_t phase, int32_t N);

    std::unique_ptr<int32_t[]> inRing_;
    std::unique_ptr<int32_t[]> outRing_;
    Gains gains_;
};

class ZK_Effect_Nshift : public ZK_Effect_Shifter {
public:
    void process() override;  // audio thread
    static const ZK_option options[];
};

class ZK_Effect_Shift : public ZK_Effect_Shifter {
public:
    void process() override;  // audio thread
    static const ZK_option options[];
};
