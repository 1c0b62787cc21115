// The asymmetric soft clipper's shorter form, for the plan's drive section: the same words as the
// general shaper zk_dist_shape<true, true>, sample by sample, with each side's bend by a numerator
// fixed for the pass.
#pragma once
#include <algorithm>
#include <cstdint>

#include "ZK/core/fixed.h"
#include "ZK/engine/dist_shape.h"

// Where the shorter form applies: a knee of zero or more (zk_dist_knee_fits), L >= 0 and
// L + H <= 2^31, so that the lower bound's floor -L - H neither wraps nor passes L.
inline bool zk_asymmetric_clipper_fits(int32_t L, int32_t H) {
    return zk_dist_knee_fits(H) && L >= 0 && static_cast<int64_t>(L) + H <= (int64_t{1} << 31);
}

// The same words as zk_dist_shape<true, true> where zk_asymmetric_clipper_fits. With u the centred
// input (-2^30 <= u < 2^30, a word shifted right) and l = max(-L - H, min(b, L)) the lower bound,
// -L - H <= l <= L:
// - above L, the excess m = u - L (below 2^30) bends with the knee W = 2H: y = L + q, q the bend's
//   quotient, and u - y = m - q;
// - below l, m = l - u bends with the knee W >> 3: y = l - q, and u - y = -(m - q). As u >= -2^30,
//   m passes 2^31 only where l, and so both b and L, are past 2^30; the general form's excess u - l
//   then wraps to a positive word and bends with the wider knee, and that sample takes the general
//   form;
// - between them y = u and the bias stays.
// Each side's quotient is base - floor(n / D), D = W + m, by its own fixed numerator
// (zk_bend_divisor, whose bounds hold: W < 2^31, 1 <= m <= 2^31); m - q is D - (W + base) +
// floor(n / D) modulo 2^32, and D itself is exact in 32 bits (below 2^30 + 2^31 above, below
// 2^28 + 2^31 below). Which side a sample takes is a branch, not a selection: the signal stays on one
// side for many oversampled samples, so the processor predicts it and each side's divide starts
// without waiting for the other's operands; each side divides by the quotient its own knee allows
// (SingleUpper, SingleLower: the float quotient below zk_bend_divisor::kSingleKnee).
// With Guess, as in zk_symmetric_clipper: each sample's floor is worked out one sample ahead from a
// guessed bias, on the side that bias puts the sample, checked by its remainder against the side it
// takes, and divided again where the guess missed. The bias is guessed by the quadratic through its
// last three steps (the interpolator's groups are quadratics, which the steps follow closely):
// beside the line through two, 45 -> 24 % of program 8's samples miss, 22 -> 15 % of program 10's.
template <bool SingleUpper, bool SingleLower, bool Guess>
struct zk_asymmetric_clipper {
    const zk_bend_divisor& upper;  // the knee 2H, above L
    const zk_bend_divisor& lower;  // the knee 2H >> 3, below the lower bound
    int32_t L, H;
    int32_t bottom;       // -L - H, the lower bound's floor
    uint32_t upperStart;  // W - L: above L the divisor is that plus u
    uint32_t upperShift;  // W + base: above L, m - q is D - upperShift + floor(n / D)
    uint32_t lowerShift;  // the same below the lower bound
    int32_t kb;           // the bias coefficient
    int64_t negativeKb;   // its negation, for the steps below in 64-bit code
    int32_t b;            // the bias
    int32_t last = 0, before = 0, earlier = 0;  // its last three steps
    // The guess for the coming sample: floor(n / D) for a guessed divisor D, on a guessed side.
    uint32_t guess = 0;
    // Samples whose guess missed (0 unless Guess).
    int32_t missed = 0;

    zk_asymmetric_clipper(const zk_bend_divisor& upper, const zk_bend_divisor& lower, int32_t L, int32_t H, int32_t Kb,
                          int32_t b)
        : upper(upper),
          lower(lower),
          L(L),
          H(H),
          bottom(zk_sub(zk_neg(L), H)),
          upperStart(upper.W - static_cast<uint32_t>(L)),
          upperShift(upper.W + upper.base),
          lowerShift(lower.W + lower.base),
          kb(Kb),
          negativeKb(-static_cast<int64_t>(Kb)),
          b(b) {}

    [[gnu::always_inline]] int32_t bound_of(int32_t bias) const { return std::max(bottom, std::min(bias, L)); }

    // Works out the guess for the coming sample's input x. Any floor by a divisor past its side's W
    // will do (it is below W < 2^31, as the check needs); inside the linear range the guess is 0.
    [[gnu::always_inline]] void prepare(int32_t x) {
        const int32_t bias = zk_add(b, zk_add(zk_mul32(3, zk_sub(last, before)), earlier));
        const int32_t u = zk_dist_centred(x, bias);
        const int32_t l = bound_of(bias);
        if (u > L) {
            guess = upper.floor<SingleUpper>(upperStart + static_cast<uint32_t>(u));
        } else if (u < l) {
            // m held to 2^31, so that D stays below 2^32.
            const uint32_t m = std::min(static_cast<uint32_t>(l) - static_cast<uint32_t>(u), 0x80000000u);
            guess = lower.floor<SingleLower>(lower.W + m);
        } else {
            guess = 0;
        }
    }

    // floor(n / D) for the side's divisor D: the guess where its remainder shows it is that
    // (zk_bend_divisor::is_floor; f0 is below 2^31 and D below 2^32), else divided.
    template <bool Single>
    [[gnu::always_inline]] uint32_t floor_of(const zk_bend_divisor& side, uint32_t D, uint32_t f0) {
        if constexpr (Guess) {
            if (__builtin_expect(side.is_floor(f0, D), 1)) return f0;
            ++missed;
        }
        return side.floor<Single>(D);
    }

    // The coming sample x (its guess prepared); next is the input after it.
    [[gnu::always_inline]] int32_t shape(int32_t x, int32_t next) {
        const int32_t u = zk_dist_centred(x, b);
        const uint32_t f0 = guess;
        if constexpr (Guess) {
            prepare(next);
            earlier = before;
            before = last;
            last = 0;
        }
        if (u > L) {
            const uint32_t D = upperStart + static_cast<uint32_t>(u);
            const uint32_t g = D - upperShift + floor_of<SingleUpper>(upper, D, f0);
            last = static_cast<int32_t>((static_cast<int64_t>(zk_wrap(g)) * kb) >> 32);
            b = zk_add(b, last);
            return zk_shl(zk_sub(u, zk_wrap(g)), 2);
        }
        const int32_t l = bound_of(b);
        if (u >= l) return zk_shl(u, 2);
        const uint32_t m = static_cast<uint32_t>(l) - static_cast<uint32_t>(u);
        if (__builtin_expect(m > 0x80000000u, 0)) {
            const int32_t was = b;
            const int32_t y = zk_dist_shape<true, true>(x, L, H, kb, b);
            last = zk_sub(b, was);
            return y;
        }
        const uint32_t D = lower.W + m;
        // g = m - q <= m <= 2^31; u - y = -g, which is also the int32 the general form multiplies.
        const uint32_t g = D - lowerShift + floor_of<SingleLower>(lower, D, f0);
        // (u - y) Kb: 64-bit code takes g (-Kb), the negation off the chain; 32-bit code the product
        // of two int32 words, one multiply there (u - y = -g fits: g <= 2^31).
        if constexpr (sizeof(void*) == 4)
            last = static_cast<int32_t>((static_cast<int64_t>(zk_wrap(0u - g)) * kb) >> 32);
        else
            last = static_cast<int32_t>((static_cast<int64_t>(g) * negativeKb) >> 32);
        b = zk_add(b, last);
        return zk_shl(zk_add(u, zk_wrap(g)), 2);
    }
};
