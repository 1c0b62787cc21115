#include "ZK/engine/dist.h"

#include <algorithm>

#include "ZK/core/fixed.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/dist_shape.h"
#include "ZK/engine/effect_options.h"

namespace {

// The ceiling d is kept as D = trunc(d * 2^29): the shaper works on u, a quarter of the input with
// the bias taken off (2^29 at full scale), and gives its result back four times larger.
constexpr long double kCeilingUnit = 536870912.0L;
// The bias rate k is given per sample at 48 kHz and kept as Kb = k * 48000/clock * (2^31 - 1), so
// that the drift per second is the same at every clock.
constexpr long double kBiasReferenceRate = 48000.0L;
constexpr long double kBiasUnit = 2147483647.0L;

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
    return (asymmetry & 1) ? zk_dist_shape<true, false>(x, linear, halfKnee, biasCoef, bias)
                           : zk_dist_shape<false, false>(x, linear, halfKnee, biasCoef, bias);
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
            out[i] = zk_dist_shape<Asymmetric, Knee>(in[i], L, H, 0, fixed);
        }
    } else {
        for (int32_t i = 0; i < n; ++i) out[i] = zk_dist_shape<Asymmetric, Knee>(in[i], L, H, Kb, b);
    }
    bias = b;
}

namespace {

// Without drift and symmetric with a knee, every sample by the shorter form of the symmetric shaper
// (the plan's drive section's). The bias stays as it is (every step is 0); a fresh clipper per sample
// says so to the compiler, so that no sample waits for the one before.
template <bool Single>
void run_fixed(const int32_t* in, int32_t* out, int32_t n, uint32_t L, int32_t H, int32_t b) {
    const zk_bend_divisor bend(static_cast<uint32_t>(2 * H));
    for (int32_t i = 0; i < n; ++i) {
        zk_symmetric_clipper<Single, false> clipper(bend, L, 0, b);
        out[i] = clipper.shape(in[i], 0);
    }
}

}  // namespace

void ZK_Effect_Dist::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!in || !out) return;
    const int32_t n = std::min({input->samples(), output->samples(), kMaxSamples});
    const bool knee = zk_dist_knee_fits(halfKnee);
    if (biasCoef == 0 && !(asymmetry & 1) && knee && linear >= 0) {
        (2 * static_cast<int64_t>(halfKnee) < zk_bend_divisor::kSingleKnee ? run_fixed<true> : run_fixed<false>)(
            in, out, n, static_cast<uint32_t>(linear), halfKnee, bias);
        return;
    }
    if (asymmetry & 1)
        knee ? run<true, true>(in, out, n) : run<true, false>(in, out, n);
    else
        knee ? run<false, true>(in, out, n) : run<false, false>(in, out, n);
}

ZK_value ZK_Effect_Dist::m_i(ZK_Effect_Dist* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }

ZK_value ZK_Effect_Dist::m_o(ZK_Effect_Dist* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }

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
    zk_oversam_history h{static_cast<uint32_t>(p0), static_cast<uint32_t>(p1), static_cast<uint32_t>(p2),
                         static_cast<uint32_t>(m0), static_cast<uint32_t>(m1)};
    for (int64_t i = 0; i < n; i += 8) {
        uint32_t value, step, curve;
        h.take(in[i / 8], value, step, curve);
        const int64_t end = std::min<int64_t>(8, n - i);
        if (end == 8) {
#pragma GCC unroll 8
            for (int32_t a = 0; a < 8; ++a, value += step, step -= curve) out[i + a] = zk_wrap(value);
        } else {
            for (int64_t a = 0; a < end; ++a, value += step, step -= curve) out[i + a] = zk_wrap(value);
        }
    }
    p0 = zk_wrap(h.q0), p1 = zk_wrap(h.q1), p2 = zk_wrap(h.q2);
    m0 = zk_wrap(h.s0), m1 = zk_wrap(h.s1);
}

ZK_value ZK_Effect_Oversam::m_i(ZK_Effect_Oversam* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }

ZK_value ZK_Effect_Oversam::m_o(ZK_Effect_Oversam* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }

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
