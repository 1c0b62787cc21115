// ZK_Effect_Ampdet: the envelope follower behind the limiter, the compressor and the level meters.
// It rectifies its input, optionally keeps the rectified signal, and smooths it with separate
// speeds for rising (attack) and falling (release) levels.
#pragma once
#include <cstdint>

#include "ZK/core/fixed.h"
#include "ZK/engine/effect.h"

// Smoother coefficient K/2^31 = 2*pi*f / (2*pi*f + fs); f = 0 follows at once. False (nothing
// computed) while fs is 0.
bool zk_ampdet_coefficient(float f, int32_t fs, int32_t& k);

// |x| as a 32-bit pattern: -2^31 stays itself, and compares as 2^31 when unsigned. Formed as
// (x ^ s) - s with s all sign bits, which the compiler does not turn into a branch on the sign.
inline uint32_t zk_magnitude(int32_t x) {
    const uint32_t s = x < 0 ? ~0u : 0u;
    return (static_cast<uint32_t>(x) ^ s) - s;
}

// The smoothing step as the rule has it, for any envelope and coefficients: K1 while r >= e
// (unsigned), K2 below; e + floor((r - e)*K / 2^31), the difference wrapping, the product exact.
inline int32_t zk_envelope_rule(int32_t e, uint32_t r, int32_t k1, int32_t k2) {
    const int32_t k = r >= static_cast<uint32_t>(e) ? k1 : k2;
    const int32_t d = zk_sub(zk_wrap(r), e);
    return zk_add(e, zk_low32((static_cast<int64_t>(d) * k) >> 31));
}

// The smoothing step e + floor((r - e)*K/2^31) in the form the loops run it while the envelope e,
// the rectified sample r and both coefficients lie in [0, 2^31 - 1] (every input but -2^31, from a
// fresh or reset envelope): there r - e cannot wrap, the envelope stays in that range, and the step
// equals floor((e*(2^31 - K) + r*K) / 2^31) exactly, whose r*K does not wait for e. The products are
// below 2^62, their sum below 2^63.
struct zk_envelope_step {
    int64_t hold, follow;  // 2^31 - K, K
    // Whether an envelope and a coefficient lie in the range.
    static bool applies(int32_t e, int32_t k) { return e >= 0 && k >= 0; }
    explicit zk_envelope_step(int32_t k) : hold((int64_t{1} << 31) - k), follow(k) {}
    int64_t operator()(int64_t e, int32_t r) const { return (e * hold + r * follow) >> 31; }
};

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
