// Fixed-point filters: one-pole low-pass and high-pass, and a two-pole band-pass with unity gain at
// its centre. Coefficients are computed in floating point only when a setting or the clock changes;
// the passes use integer multiplies only.
#pragma once
#include <cstdint>

#include "ZK/engine/effect.h"

// pi, 2^31*pi and 2^32*pi to the digits the one-pole coefficients are computed with, in extended
// precision so that every build finds the same K: K/2^32 = 2*pi*f / (2*pi*f + fs) is found as
// 2^32*pi*f / (pi*f + fs/2), which needs one product less and no 2*pi of its own (the level
// detector's K/2^31 likewise).
inline constexpr long double zk_pi = 3.141592653589793L;
inline constexpr long double zk_two31_pi = 6746518852.261009L;
inline constexpr long double zk_two32_pi = 13493037704.522018L;

// One-pole coefficient K/2^32 = 2*pi*f / (2*pi*f + fs); false (nothing computed) while f or fs is 0.
bool zk_onepole_coefficient(int32_t f, int32_t fs, uint32_t& k);

// One step of the low-pass memory s toward x: s + d*K/2^32 with d = x - s, rounded as the offset
// product gives it (to nearest for odd K, toward minus infinity for even K). Every sum wraps.
inline int32_t zk_onepole_step(int32_t s, int32_t x, uint32_t k) {
    // x - s + 2^31, with the offset put on x by flipping its top bit: the compiler then keeps one
    // subtraction, not two operations, between the memory and the product.
    const uint32_t u = (static_cast<uint32_t>(x) ^ 0x80000000u) - static_cast<uint32_t>(s);
    const uint32_t step = static_cast<uint32_t>((static_cast<uint64_t>(u) * k) >> 32);
    return zk_wrap(static_cast<uint32_t>(s) + step - (k >> 1));
}

// Lopass and Hipass share their settings and state; they differ in what they store.
class ZK_Effect_Onepole : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    int32_t cutoff = 0;  // Hz
    uint32_t k = 0;      // fraction of 2^32
    int32_t s = 0;       // low-pass memory

    // Host main thread (clock and settings).
    void update() override;
    // Audio thread, or the host main thread through the pipe's reset.
    void reset() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    static ZK_value m_i(ZK_Effect_Onepole* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Onepole* e, ZK_value v);
    static ZK_value m_f(ZK_Effect_Onepole* e, ZK_value v);

protected:
    // One pass over the input; store(out[j], x, low) writes each output sample.
    template <class Store>
    void pass(Store store);
};

class ZK_Effect_Lopass : public ZK_Effect_Onepole {
public:
    // Audio thread.
    void process() override;
    static const ZK_option options[];
};

// The input minus its low-passed copy, always stored as it is (no combination mode).
class ZK_Effect_Hipass : public ZK_Effect_Onepole {
public:
    // Audio thread.
    void process() override;
    static const ZK_option options[];
};

// Band-pass coefficients for centre f, width ratio q and rate fs, as fractions K0 of 2^30 and K1, K2
// of 2^31; false (nothing computed) unless 0 < q < 1 and f and fs are above 0. K0 and K1 reach up to
// 2^32 where the centre lies above about a fifth of the rate, so they are kept unsigned. A centre
// above kMaxCentre of the rate is taken as that: toward fs/pi the recursion loses its damping and
// beyond it runs away.
bool zk_bandpass_coefficients(float f, float q, int32_t fs, uint32_t k[3]);

// x - x2 as the band-pass step forms it: a wrapping difference, as the engine's sums are, but for the
// one pair of samples within full scale that wraps, +2^30 two samples after -2^30 (a full-scale square
// at the input does it): wrapped to -2^31 it throws the recursion into an oscillation at full scale
// that never decays, so it is kept at 2^31 - 1. x alone is tested first, and x is seldom exactly full
// scale: a compare and a branch that is taken hardly ever cost a step less than two compares and a
// select (and no register for 2^31 - 1), in the loops where every step waits for the one before.
inline int32_t zk_bandpass_difference(int32_t x, int32_t x2) {
    constexpr int32_t full_scale = 1 << 30;
    if (x == full_scale) [[unlikely]]
        return x2 == -full_scale ? INT32_MAX : zk_sub(x, x2);
    return zk_sub(x, x2);
}

// The band-pass recursion y = floor((x - x2)*K2/2^31) - y2 + floor(y2*K1/2^31) + 2*y1 -
// 2*floor(y1*K0/2^31), every sum wrapping (x - x2 as zk_bandpass_difference forms it), with the whole
// y1 and y2 terms taken into the products: floor(y*K/2^31) - y = floor(y*(K - 2^31)/2^31) exactly,
// three operations fewer a sample, and K - 2^31 fits a signed word for every unsigned K.
struct zk_bandpass_recursion {
    int64_t c0, c1, c2;  // K0 - 2^31, K1 - 2^31, K2
};
inline zk_bandpass_recursion zk_bandpass_prepared(uint32_t k0, uint32_t k1, uint32_t k2) {
    constexpr int64_t one = int64_t{1} << 31;
    return {int64_t{k0} - one, int64_t{k1} - one, int64_t{k2}};
}
// floor(a*k / 2^31) on the exact product, low 32 bits kept; |k| <= 2^32.
inline int32_t zk_frac31(int32_t a, int64_t k) { return zk_low32((static_cast<int64_t>(a) * k) >> 31); }
// The recursion's last two inputs and outputs (before the combination mode).
struct zk_bandpass_history {
    int32_t x1, x2, y1, y2;
    // y for the input x; the history moves on. Loops that take two samples a turn let the registers
    // change roles instead of copying the history along.
    int32_t step(const zk_bandpass_recursion& r, int32_t x) {
        const int32_t y = zk_sub(zk_add(zk_frac31(zk_bandpass_difference(x, x2), r.c2), zk_frac31(y2, r.c1)), zk_shl(zk_frac31(y1, r.c0), 1));
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

class ZK_Effect_Bapass : public ZK_Effect {
public:
    ZK_Buffer* input = nullptr;
    ZK_Buffer* output = nullptr;
    float frequency = 0;
    float q = 0;
    uint32_t k0 = 0, k1 = 0, k2 = 0;
    int32_t x1 = 0, x2 = 0;  // previous inputs
    int32_t y1 = 0, y2 = 0;  // previous filter outputs (before the combination mode)

    // Most samples one pass processes.
    static constexpr int32_t kMaxPass = 65536;
    // Highest centre, as a fraction of the rate, that the coefficients are computed for.
    static constexpr double kMaxCentre = 0.3;

    // Audio thread.
    void process() override;
    // Host main thread (clock and settings).
    void update() override;
    // Audio thread, or the host main thread through the pipe's reset.
    void reset() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, input, output); }

    // The recursion's history, to run it in a loop of one's own and keep what it leaves.
    zk_bandpass_history history() const { return {x1, x2, y1, y2}; }
    void keep(const zk_bandpass_history& h) {
        x1 = h.x1;
        x2 = h.x2;
        y1 = h.y1;
        y2 = h.y2;
    }

    static ZK_value m_i(ZK_Effect_Bapass* e, ZK_value v);
    static ZK_value m_o(ZK_Effect_Bapass* e, ZK_value v);
    static ZK_value m_f(ZK_Effect_Bapass* e, ZK_value v);
    static ZK_value m_q(ZK_Effect_Bapass* e, ZK_value v);
    static const ZK_option options[];
};
