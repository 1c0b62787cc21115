// The overdrive's two stages: ZK_Effect_Dist, a soft clipper whose bias drifts with the clipped
// excess, and ZK_Effect_Oversam, the fixed eight-times interpolator that feeds it.
#pragma once
#include <cstdint>

#include "ZK/engine/effect.h"

class ZK_Effect_Dist : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t ceiling = 16777216;    // D = trunc(d * 2^29)
    double softness = 0.5;         // s: the share of the ceiling given to the knee
    int32_t linear = 8388608;      // L = trunc(D * (1 - s))
    int32_t halfKnee = 4194304;    // H = (D - L) / 2
    float biasRate = 0;            // k, referred to 48 kHz
    int32_t biasCoef = 67108864;   // Kb, kept until a clock is known
    int32_t asymmetry = 0;         // only bit 0 is used
    int32_t bias = 0;
    // For the execution plan's drive section: passes left before it guesses its bend ahead again
    // (how fast it runs, never what it gives). Audio thread.
    int32_t planGuessPause = 0;

    // Longest block one pass shapes; the rest of a longer buffer is left alone.
    static constexpr int32_t kMaxSamples = 32768;

    void process() override;  // audio thread
    void update() override;
    void reset() override { bias = 0; }
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    // One sample through the shaper, advancing the bias; the loop in process() is this, specialised.
    int32_t shape(int32_t x);

    static ZK_value m_i(ZK_Effect_Dist* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Dist* e, ZK_value v);
    static ZK_value m_d(ZK_Effect_Dist* e, ZK_value v);
    static ZK_value m_s(ZK_Effect_Dist* e, ZK_value v);
    static ZK_value m_k(ZK_Effect_Dist* e, ZK_value v);
    static ZK_value m_l(ZK_Effect_Dist* e, ZK_value v);
    static const ZK_option options[];

private:
    void computeKnee();
    template <bool Asymmetric, bool Knee>
    void run(const int32_t* in, int32_t* out, int32_t n);
};

class ZK_Effect_Oversam : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t factor = 1;  // reported only: the ratio is fixed at 8
    int32_t p0 = 0, p1 = 0, p2 = 0;  // the last three inputs, divided by 8
    int32_t m0 = 0, m1 = 0;          // central-difference slopes

    // Driven by the output's length field, not the pipe's block length. Audio thread.
    void process() override;
    void reset() override { p0 = p1 = p2 = m0 = m1 = 0; }
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    static ZK_value m_i(ZK_Effect_Oversam* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Oversam* e, ZK_value v);
    static ZK_value m_k(ZK_Effect_Oversam* e, ZK_value v);
    static const ZK_option options[];
};
