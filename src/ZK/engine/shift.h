// The rotating-tap pitch shifters: the input runs through a short ring, two taps half a window apart
// sweep through it, and sin^2 windows crossfade them. ZK_Effect_Nshift is the plain method;
// ZK_Effect_Shift normalises the crossfade and cancels its echo with a ring of its own output.
#pragma once
#include <array>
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

    // The two taps' window angles for a phase, phi·π/2N and (phi + N)·π/2N, formed in extended
    // precision and rounded to 64-bit reals: the arguments of the gains' sines.
    static std::array<double, 2> angles(int32_t phase, int32_t N);

    static ZK_value m_i(ZK_Effect_Shifter* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Shifter* e, ZK_value v);
    static ZK_value m_s(ZK_Effect_Shifter* e, ZK_value v);
    static ZK_value m_p(ZK_Effect_Shifter* e, ZK_value v);

protected:
    // The complementary window gains of a phase.
    struct Gains {
        long double g1 = 0, g2 = 0;
        long double r = 0, q = 0;  // the smaller gain over the larger, and one over the larger
    };
    // Steps 1-2 of each sample of a pass (the input written into its ring, the phase moved), then
    // sample(i, gains): the taps read at the phase, the output formed. Audio thread.
    template <class Sample>
    void sweep(const int32_t* in, int32_t n, Sample sample);

    std::unique_ptr<int32_t[]> inRing_;
    std::unique_ptr<int32_t[]> outRing_;

private:
    // Samples whose gains are worked out together: their sines take the vector lanes side by side.
    static constexpr int32_t kChunk = 64;
    static Gains gains_of(double sine1, double sine2);
    // The gains of a phase that stands still, kept while phase and window stay.
    Gains still_;
    int32_t stillPhase_ = -1, stillWindow_ = 0;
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
