// The overdrive's arithmetic per sample, shared by its effects (dist.cpp) and the plan's kernel that
// runs the oversampled section in one loop: the soft clipper's shaper and the interpolator's groups.
#pragma once
#include <algorithm>
#include <cstdint>

#include "ZK/core/fixed.h"
#include "ZK/engine/arith.h"

// floor(w*m / (w + m)) for w < 2^31 and 1 <= m <= 2^31 (the divisor fits 32 bits), by 32-bit steps:
// as zk_quotient, from the double quotient and one remainder test, with the same error bound (w and m
// convert exactly, m less one being an int32; their sum is exact; the product rounds by one factor
// (1 + e1), as converting the exact product would). 32-bit code then needs no conversion of a 64-bit
// word (x87 code there) and no 64-bit product but the two 32x32 ones. 64-bit code takes zk_quotient,
// whose 64-bit conversions are single instructions and whose product is off the double's path.
inline uint32_t zk_bend_quotient_32(uint32_t w, uint32_t m) {
    const double wd = static_cast<double>(static_cast<int32_t>(w));
    const double md = static_cast<double>(static_cast<int32_t>(m - 1)) + 1.0;
    const auto q = static_cast<uint32_t>(static_cast<int32_t>(wd * md / (wd + md)));
    return zk_quotient_from(static_cast<uint64_t>(w) * m, w + m, q);
}

inline uint32_t zk_bend_quotient(uint32_t w, uint32_t m) {
    if constexpr (sizeof(void*) == 4) return zk_bend_quotient_32(w, m);
    return zk_quotient(static_cast<uint64_t>(w) * m, static_cast<uint64_t>(w) + m);
}

// W*e / (W + |e|), truncated toward zero, low 32 bits kept. Inside the linear range e is 0 and so is
// the bend. With a knee of zero or more (Knee: known for the whole pass) the quotient's magnitude
// stays below W, and the double quotient finds it exactly in far fewer cycles than the 64-bit divide;
// a negative knee takes the divide.
template <bool Knee>
[[gnu::always_inline]] inline int32_t zk_dist_bend(int32_t W, int32_t e) {
    if (e == 0) return 0;
    // |e| as an unsigned word (that of the most negative excess does not fit int32), and the sign put
    // back, by the sign mask: two operations each, no flags between them.
    const uint32_t sign = static_cast<uint32_t>(e >> 31);
    const uint32_t m = (static_cast<uint32_t>(e) ^ sign) - sign;
    if (Knee) {
        const uint32_t q = zk_bend_quotient(static_cast<uint32_t>(W), m);
        return zk_wrap((q ^ sign) - sign);
    }
    const int64_t den = static_cast<int64_t>(W) + static_cast<int64_t>(m);
    return den == 0 ? 0 : zk_low32(static_cast<int64_t>(W) * e / den);
}

// u, the quarter of input x with bias c taken off: what the shaper clamps and bends.
[[gnu::always_inline]] inline int32_t zk_dist_centred(int32_t x, int32_t c) { return zk_sub(x >> 1, c) >> 1; }

// One sample x through the shaper with linear range L, half knee H and bias coefficient Kb, the
// bias b advancing. Knee says that H >= 0 and 2H does not wrap, so that both widths below are zero
// or more (zk_dist_knee_fits).
template <bool Asymmetric, bool Knee>
[[gnu::always_inline]] inline int32_t zk_dist_shape(int32_t x, int32_t L, int32_t H, int32_t Kb, int32_t& b) {
    const int32_t u = zk_dist_centred(x, b);
    const int32_t upper = L;
    const int32_t lower = Asymmetric ? std::max(zk_sub(zk_neg(L), H), std::min(b, L)) : zk_neg(L);
    const int32_t c = std::max(std::min(u, upper), lower);
    const int32_t e = zk_sub(u, c);
    const int32_t knee = zk_add(H, H);
    const int32_t W = (Asymmetric && e <= 0) ? (knee >> 3) : knee;
    const int32_t y = zk_add(c, zk_dist_bend<Knee>(W, e));
    b = zk_add(b, static_cast<int32_t>((static_cast<int64_t>(zk_sub(u, y)) * Kb) >> 32));
    return zk_shl(y, 2);
}

// The bend's quotient floor(W*m / (W + m)) for a knee W < 2^31 and 1 <= m <= 2^31 is
// base - floor(n / D), D = W + m, with a numerator the same for every sample: W*m/D is W - W^2/D,
// and W - ceil(a/D) = W - 1 - floor((a - 1)/D) for a >= 1, so base is W - 1 and n is W^2 - 1 (both
// 0 for W = 0, whose quotient is 0). Only the divisor then waits for the sample. The quotient of n
// by D, below W, fits 31 bits, n < 2^62 and D < 2^32, so zk_quotient's error bound holds: the double
// quotient of the once-rounded n by the exact D is within one of it.
struct zk_bend_divisor {
    // Knees below this bend by the float quotient (floor_single).
    static constexpr uint32_t kSingleKnee = 1u << 22;

    uint32_t W, base;
    uint64_t n;
    double nd;  // n rounded once
    float nf;   // the same in single precision

    explicit zk_bend_divisor(uint32_t knee)
        : W(knee),
          base(W == 0 ? 0u : W - 1),
          n(W == 0 ? 0u : static_cast<uint64_t>(W) * W - 1),
          nd(static_cast<double>(static_cast<int64_t>(n))),
          nf(static_cast<float>(static_cast<int64_t>(n))) {}

    // floor(n / D) in the two forms of zk_quotient: 64-bit code converts D as one signed word; 32-bit
    // code converts it as an int32 offset by 2^31 and truncates the double quotient as an int32.
    uint32_t floor_64(uint64_t D) const {
        const auto t = static_cast<uint64_t>(static_cast<int64_t>(nd / static_cast<double>(static_cast<int64_t>(D))));
        return zk_quotient_from(n, D, t);
    }
    uint32_t floor_32(uint32_t D) const {
        const double dd = static_cast<double>(static_cast<int32_t>(D ^ 0x80000000u)) + 2147483648.0;
        return zk_quotient_from(n, D, static_cast<uint32_t>(static_cast<int32_t>(nd / dd)));
    }
    // floor(n / D) by the float quotient in 64-bit code, for W < kSingleKnee, where the float divide
    // is the shorter wait: n, D and their quotient each round by at most 2^-24 relative, so the float
    // quotient is within (n/D) * 3.0001 * 2^-24 < 2^22 * 2^-22.4 < 1 of n/D, as the step needs.
    // (32-bit code converts D through a double, whose rounding to float would be a fourth; it takes
    // floor_32.)
    uint32_t floor_single(uint64_t D) const {
        const auto t = static_cast<uint64_t>(static_cast<int64_t>(nf / static_cast<float>(static_cast<int64_t>(D))));
        return zk_quotient_from(n, D, t);
    }
    // Whether f is floor(n / D), for any f below 2^31 and D below 2^32 (a guess checked): n - f * D,
    // modulo 2^64, is below D exactly then, as the true remainder lies within (-2^63, 2^62] and the
    // negative ones wrap above 2^63 > D. One product and a comparison.
    [[gnu::always_inline]] bool is_floor(uint64_t f, uint64_t D) const { return n - f * D < D; }

    template <bool Single>
    uint32_t floor(uint64_t D) const {
        if constexpr (sizeof(void*) == 4) return floor_32(static_cast<uint32_t>(D));
        if constexpr (Single) return floor_single(D);
        return floor_64(D);
    }
};

// The same words as zk_dist_shape<false, true> where L >= 0, sample after sample, in fewer
// operations and a shorter path from one bias to the next: with the lower bound at -L the excess is
// sign(u) * m, m = max(|u| - L, 0), and u - y = sign(u) * (m - q), q the bend's quotient; y is u
// less that. The bend's divisor D = W + m goes through a divide, which the next sample's bias waits
// for. With Guess, each sample's floor(n / D) is worked out one sample ahead, while the sample before
// is under way, from a guessed bias (the bias before it plus the line through its last two steps);
// the sample itself then checks the guess by its remainder, one product, and divides again only
// where the guess missed. The guess decides how long the work takes, never its result.
template <bool Single, bool Guess>
struct zk_symmetric_clipper {
    const zk_bend_divisor& bend;
    int64_t offset;  // W - L: the divisor is offset + |u|
    int64_t kb;      // the bias coefficient
    int32_t b;       // the bias
    int32_t last = 0, before = 0;  // its last two steps
    // The guess for the coming sample: floor(n / D) for a guessed divisor D.
    uint64_t guess = 0;
    // Samples whose guess missed.
    int32_t missed = 0;

    zk_symmetric_clipper(const zk_bend_divisor& bend, uint32_t L, int32_t Kb, int32_t b)
        : bend(bend), offset(static_cast<int64_t>(bend.W) - L), kb(Kb), b(b) {}

    // The bend's divisor W + |u| - L for u; at most W inside the linear range. 64 bits hold either
    // sign's form without wrapping.
    [[gnu::always_inline]] int64_t divisor_of(int32_t u) const { return u < 0 ? offset - u : offset + u; }

    // Works out the guess for the coming sample's input x (any divisor past W would do).
    [[gnu::always_inline]] void prepare(int32_t x) {
        const int32_t step = zk_sub(zk_add(last, last), before);
        guess = bend.floor<Single>(static_cast<uint64_t>(std::max(divisor_of(zk_dist_centred(x, zk_add(b, step))), static_cast<int64_t>(bend.W) + 1)));
    }

    // The coming sample x (its guess prepared); next is the input after it.
    [[gnu::always_inline]] int32_t shape(int32_t x, int32_t next) {
        const int32_t u = zk_dist_centred(x, b);
        const uint32_t sign = static_cast<uint32_t>(u >> 31);
        const int64_t D = divisor_of(u);
        const uint64_t f0 = guess;
        if constexpr (Guess) {
            prepare(next);
            before = last;
            last = 0;
        }
        if (D <= static_cast<int64_t>(bend.W)) return zk_shl(u, 2);
        const auto d = static_cast<uint64_t>(D);
        uint64_t f;
        if constexpr (Guess) {
            // f0, a floor by a divisor above W, is below W < 2^31, and D < 2^32.
            f = f0;
            if (__builtin_expect(!bend.is_floor(f0, d), 0)) {
                ++missed;
                f = bend.floor<Single>(d);
            }
        } else {
            f = bend.floor<Single>(d);
        }
        // m - q = (D - W) - (base - floor(n / D)).
        const uint32_t g = static_cast<uint32_t>(d) - bend.W - bend.base + static_cast<uint32_t>(f);
        const int32_t e = zk_wrap((g ^ sign) - sign);
        // e*Kb as g*(+-Kb), exact in 64 bits (|g| and |Kb| are at most 2^31): the sign is taken while
        // the quotient is under way, not after it.
        const int64_t k = sign ? -kb : kb;
        last = static_cast<int32_t>((static_cast<int64_t>(g) * k) >> 32);
        b = zk_add(b, last);
        return zk_shl(zk_sub(u, e), 2);
    }
};

inline bool zk_dist_knee_fits(int32_t H) { return H >= 0 && H <= INT32_MAX / 2; }

// The interpolator's history, as words (its sums wrap): the last three inputs divided by 8 and two
// central-difference slopes.
struct zk_oversam_history {
    uint32_t q0, q1, q2, s0, s1;

    // Takes the next input and answers the first sample of its group of eight and the step to the
    // second; each later step is the one before less `curve`. Sample a of the group is
    // (8 - a)(a*s0 + q0) + a(q1 - (8 - a)s1), which expands to the quadratic -S*a^2 + (8S - q0 + q1)*a
    // + 8*q0 in a, with S = s0 - s1: its first differences fall by 2S. Words wrap in the expansion as
    // in the products (all of it is arithmetic modulo 2^32), so the samples are the same bits.
    void take(int32_t x, uint32_t& value, uint32_t& step, uint32_t& curve) {
        s0 = s1;
        q0 = q1;
        q1 = q2;
        const int32_t fresh = x / 8;
        q2 = static_cast<uint32_t>(fresh);
        s1 = static_cast<uint32_t>((zk_sub(fresh, static_cast<int32_t>(q0)) / 2) / 8);
        const uint32_t S = s0 - s1;
        value = 8u * q0;
        step = 7u * S + q1 - q0;
        curve = 2u * S;
    }
};
