#include "ZK/engine/dist.h"

#include <algorithm>

#include "ZK/core/fixed.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect_options.h"

namespace {

// The ceiling d is kept as D = trunc(d * 2^29): the shaper works on u, a quarter of the input with
// the bias taken off (2^29 at full scale), and gives its result back four times larger.
constexpr long double kCeilingUnit = 536870912.0L;
// The bias rate k is given per sample at 48 kHz and kept as Kb = k * 48000/clock * (2^31 - 1), so
// that the drift per second is the same at every clock.
constexpr long double kBiasReferenceRate = 48000.0L;
constexpr long double kBiasUnit = 2147483647.0L;

// W*e / (W + |e|), truncated toward zero, low 32 bits kept. Inside the linear range e is 0 and so is
// the bend. With a knee of zero or more (Knee: known for the whole pass) the quotient's magnitude
// stays below W, and the double quotient finds it exactly in far fewer cycles than the 64-bit divide;
// a negative knee takes the divide.
template <bool Knee>
inline int32_t bend_of(int32_t W, int32_t e) {
    if (e == 0) return 0;
    // |e| as an unsigned word: that of the most negative excess does not fit int32.
    const uint32_t m = e < 0 ? 0u - static_cast<uint32_t>(e) : static_cast<uint32_t>(e);
    if (Knee) {
        const uint32_t q = zk_quotient(static_cast<uint64_t>(static_cast<uint32_t>(W)) * m, static_cast<uint64_t>(static_cast<uint32_t>(W)) + m);
        return zk_wrap(e < 0 ? 0u - q : q);
    }
    const int64_t den = static_cast<int64_t>(W) + static_cast<int64_t>(m);
    return den == 0 ? 0 : zk_low32(static_cast<int64_t>(W) * e / den);
}

// The shaper's arithmetic for one sample, shared by shape() and the specialised loop. Knee says
// that H >= 0 and 2H does not wrap, so that both widths below are zero or more.
template <bool Asymmetric, bool Knee>
inline int32_t shape_sample(int32_t x, int32_t L, int32_t H, int32_t Kb, int32_t& b) {
    const int32_t u = zk_sub(x >> 1, b) >> 1;
    const int32_t upper = L;
    const int32_t lower = Asymmetric ? std::max(zk_sub(zk_neg(L), H), std::min(b, L)) : zk_neg(L);
    const int32_t c = std::max(std::min(u, upper), lower);
    const int32_t e = zk_sub(u, c);
    const int32_t knee = zk_add(H, H);
    const int32_t W = (Asymmetric && e <= 0) ? (knee >> 3) : knee;
    const int32_t y = zk_add(c, bend_of<Knee>(W, e));
    b = zk_add(b, static_cast<int32_t>((static_cast<int64_t>(zk_sub(u, y)) * Kb) >> 32));
    return zk_shl(y, 2);
}

// Whether the knee widths of H are zero or more, as the quotient path needs.
inline bool knee_fits(int32_t H) { return H >= 0 && H <= INT32_MAX / 2; }

}  // namespace

void ZK_Effect_Dist::computeKnee() {
    linear = zk_trunc_i32(static_cast<long double>(ceiling) * (1.0L - static_cast<long double>(softness)));
    halfKnee = zk_sub(ceiling, linear) / 2;
}

void ZK_Effect_Dist::update() {
    if (clock != 0)
        biasCoef = zk_trunc_i32(static_cast<long double>(biasRate) * kBiasReferenceRate / static_cast<long double>(clock) * kBiasUnit);
}

int32_t ZK_Effect_Dist::shape(int32_t x) {
    return (asymmetry & 1) ? shape_sample<true, false>(x, linear, halfKnee, biasCoef, bias)
                           : shape_sample<false, false>(x, linear, halfKnee, biasCoef, bias);
}

template <bool Asymmetric, bool Knee>
void ZK_Effect_Dist::run(const int32_t* in, int32_t* out, int32_t n) {
    // Locals, so that the compiler keeps the state in registers across the in-place loop.
    const int32_t L = linear, H = halfKnee, Kb = biasCoef;
    int32_t b = bias;
    if (Kb == 0) {
        // Without drift the bias is a constant, and the samples no longer wait for each other.
        for (int32_t i = 0; i < n; ++i) {
            int32_t fixed = b;
            out[i] = shape_sample<Asymmetric, Knee>(in[i], L, H, 0, fixed);
        }
    } else {
        for (int32_t i = 0; i < n; ++i) out[i] = shape_sample<Asymmetric, Knee>(in[i], L, H, Kb, b);
    }
    bias = b;
}

void ZK_Effect_Dist::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!in || !out) return;
    const int32_t n = std::min({input->samples(), output->samples(), kMaxSamples});
    const bool knee = knee_fits(halfKnee);
    if (asymmetry & 1)
        knee ? run<true, true>(in, out, n) : run<true, false>(in, out, n);
    else
        knee ? run<false, true>(in, out, n) : run<false, false>(in, out, n);
}

ZK_value ZK_Effect_Dist::m_i(ZK_Effect_Dist* e, ZK_value v) { return zk_buffer_option(e->input, v); }

ZK_value ZK_Effect_Dist::m_o(ZK_Effect_Dist* e, ZK_value v) { return zk_buffer_option(e->output, v); }

ZK_value ZK_Effect_Dist::m_d(ZK_Effect_Dist* e, ZK_value v) {
    double d;
    if (zk_get_double(v, d)) {
        e->ceiling = zk_trunc_i32(static_cast<long double>(d) * kCeilingUnit);
        e->computeKnee();
    }
    return ZK_value::real(static_cast<float>(e->ceiling / static_cast<double>(kCeilingUnit)));
}

ZK_value ZK_Effect_Dist::m_s(ZK_Effect_Dist* e, ZK_value v) {
    if (zk_get_double(v, e->softness)) e->computeKnee();
    return ZK_value::real(static_cast<float>(e->softness));
}

ZK_value ZK_Effect_Dist::m_k(ZK_Effect_Dist* e, ZK_value v) {
    if (zk_get_real(v, e->biasRate)) e->update();
    return ZK_value::real(e->biasRate);
}

ZK_value ZK_Effect_Dist::m_l(ZK_Effect_Dist* e, ZK_value v) {
    zk_get_int(v, e->asymmetry);
    return ZK_value::integer(e->asymmetry);
}

const ZK_option ZK_Effect_Dist::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Dist),
    ZK_TABLE_OPTION(ZK_Effect_Dist, i),
    ZK_TABLE_OPTION(ZK_Effect_Dist, o),
    ZK_TABLE_OPTION(ZK_Effect_Dist, d),
    ZK_TABLE_OPTION(ZK_Effect_Dist, s),
    ZK_TABLE_OPTION(ZK_Effect_Dist, k),
    ZK_TABLE_OPTION(ZK_Effect_Dist, l),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// The interpolator: every input sample becomes eight output samples, two input samples late.

void ZK_Effect_Oversam::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!in || !out) return;
    // The output's own length field drives the loop, bounded by what both arrays hold.
    const int64_t n = std::min({static_cast<int64_t>(output->length), static_cast<int64_t>(output->capacity),
                                8 * static_cast<int64_t>(input->capacity)});
    // 32-bit wrapping arithmetic, done on unsigned words.
    uint32_t q0 = static_cast<uint32_t>(p0), q1 = static_cast<uint32_t>(p1), q2 = static_cast<uint32_t>(p2);
    uint32_t s0 = static_cast<uint32_t>(m0), s1 = static_cast<uint32_t>(m1);
    for (int64_t i = 0; i < n; i += 8) {
        s0 = s1;
        q0 = q1;
        q1 = q2;
        const int32_t fresh = in[i / 8] / 8;
        q2 = static_cast<uint32_t>(fresh);
        s1 = static_cast<uint32_t>((zk_sub(fresh, static_cast<int32_t>(q0)) / 2) / 8);
        // Sample a of the group is (8 - a)(a*s0 + q0) + a(q1 - (8 - a)s1), which expands to the
        // quadratic -S*a^2 + (8S - q0 + q1)*a + 8*q0 in a, with S = s0 - s1: each sample is the last
        // plus a step, and each step is the last minus 2S. Words wrap in the expansion as in the
        // products (all of it is arithmetic modulo 2^32), so the samples are the same bits.
        const int64_t end = std::min<int64_t>(8, n - i);
        const uint32_t S = s0 - s1;
        uint32_t value = 8u * q0, step = 7u * S + q1 - q0;
        if (end == 8) {
#pragma GCC unroll 8
            for (int32_t a = 0; a < 8; ++a, value += step, step -= 2u * S) out[i + a] = zk_wrap(value);
        } else {
            for (int64_t a = 0; a < end; ++a, value += step, step -= 2u * S) out[i + a] = zk_wrap(value);
        }
    }
    p0 = zk_wrap(q0), p1 = zk_wrap(q1), p2 = zk_wrap(q2);
    m0 = zk_wrap(s0), m1 = zk_wrap(s1);
}

ZK_value ZK_Effect_Oversam::m_i(ZK_Effect_Oversam* e, ZK_value v) { return zk_buffer_option(e->input, v); }

ZK_value ZK_Effect_Oversam::m_o(ZK_Effect_Oversam* e, ZK_value v) { return zk_buffer_option(e->output, v); }

ZK_value ZK_Effect_Oversam::m_k(ZK_Effect_Oversam* e, ZK_value v) {
    zk_get_int(v, e->factor);
    return ZK_value::integer(e->factor);
}

const ZK_option ZK_Effect_Oversam::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Oversam),
    ZK_TABLE_OPTION(ZK_Effect_Oversam, i),
    ZK_TABLE_OPTION(ZK_Effect_Oversam, o),
    ZK_TABLE_OPTION(ZK_Effect_Oversam, k),
    ZK_TABLE_BASE(ZK_Effect::options),
};
