// ZK_Effect_Ampdet: the envelope follower behind the limiter, the compressor and the level meters.
// It rectifies its input, optionally keeps the rectified signal, and smooths it with separate
// speeds for rising (attack) and falling (release) levels.
#pragma once
#include <cstdint>

#include "ZK/engine/effect.h"

// Smoother coefficient K/2^31 = 2*pi*f / (2*pi*f + fs); f = 0 follows at once. False (nothing
// computed) while fs is 0.
bool zk_ampdet_coefficient(float f, int32_t fs, int32_t& k);

class ZK_Effect_Ampdet : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;     // smoothed envelope, optional
    ZK_Buffer* rectified = nullptr;  // |input|, optional
    float f1 = 0, f2 = 0;            // attack and release, Hz
    int32_t k1 = 0, k2 = 0;          // fractions of 2^31
    int32_t envelope = 0;

    // Audio thread.
    void process() override;
    // Host main thread (clock and settings).
    void update() override;
    // Audio thread, or the host main thread through the pipe's reset.
    void reset() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output, rectified); }

    static ZK_value m_i(ZK_Effect_Ampdet* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Ampdet* e, ZK_value v);
    static ZK_value m_a(ZK_Effect_Ampdet* e, ZK_value v);
    static ZK_value m_f1(ZK_Effect_Ampdet* e, ZK_value v);
    static ZK_value m_f2(ZK_Effect_Ampdet* e, ZK_value v);
    static const ZK_option options[];
};
