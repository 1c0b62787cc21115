#include "ZK/engine/ampdet.h"

#include <algorithm>

#include "ZK/engine/effect_options.h"
#include "ZK/engine/filters.h"

bool zk_ampdet_coefficient(float f, int32_t fs, int32_t& k) {
    if (fs == 0) return false;
    if (f == 0) {
        k = INT32_MAX;
        return true;
    }
    // K/2^31 = 2*pi*f / (2*pi*f + fs), as the one-pole filters find theirs (filters.h).
    const long double num = zk_two31_pi * f;
    const long double den = zk_pi * f + static_cast<long double>(fs) / 2;
    if (den == 0) return false;
    k = zk_trunc_i32(num / den);
    return true;
}

namespace {

// Samples [j, n) by the rule as it stands, from any envelope and coefficients; the new envelope.
template <int32_t M, bool Rect>
int32_t follow_exactly(const int32_t* in, int32_t* out, int32_t* rect, int32_t j, int32_t n, int32_t e, int32_t a,
                       int32_t b) {
    for (; j < n; ++j) {
        const uint32_t r = zk_magnitude(in[j]);
        if constexpr (Rect) rect[j] = zk_wrap(r);
        e = zk_envelope_rule(e, r, a, b);
        out[j] = zk_combine_as<M>(out[j], e);
    }
    return e;
}

// Samples from 0 on in the form of zk_envelope_step, for equal attack and release (as most of the
// chain's detectors have: no choice per sample), up to n or to the first -2^31 (whose magnitude is
// no value of the range); the envelope and the coefficient lie in the step's range. Returns the
// samples done.
template <int32_t M, bool Rect>
int32_t follow_in_range(const int32_t* in, int32_t* out, int32_t* rect, int32_t n, int32_t& envelope, int32_t k) {
    const zk_envelope_step step(k);
    int64_t e = envelope;
    int32_t j = 0;
    for (; j < n; ++j) {
        const int32_t x = in[j];
        if (x == INT32_MIN) [[unlikely]]
            break;
        const int32_t r = x < 0 ? -x : x;
        if constexpr (Rect) rect[j] = r;
        e = step(e, r);
        out[j] = zk_combine_as<M>(out[j], static_cast<int32_t>(e));
    }
    envelope = static_cast<int32_t>(e);
    return j;
}

template <int32_t M, bool Rect>
int32_t follow(const int32_t* in, int32_t* out, int32_t* rect, int32_t n, int32_t e, int32_t a, int32_t b) {
    int32_t j = 0;
    if (a == b && zk_envelope_step::applies(e, a)) j = follow_in_range<M, Rect>(in, out, rect, n, e, a);
    return follow_exactly<M, Rect>(in, out, rect, j, n, e, a, b);
}

}  // namespace

void ZK_Effect_Ampdet::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    int32_t* rect = accessBuffer(rectified);
    if (!input) return;
    int32_t n = input->samples();
    if (output) n = std::min(n, zk_room(output));
    if (rectified) n = std::min(n, zk_room(rectified));
    if (!output) {
        // Without an output the envelope is not advanced.
        if (rect)
            for (int32_t j = 0; j < n; ++j) rect[j] = zk_wrap(zk_magnitude(in[j]));
        return;
    }
    zk_with_mode(mode, [&](auto m) {
        envelope = rect ? follow<m(), true>(in, out, rect, n, envelope, k1, k2)
                        : follow<m(), false>(in, out, rect, n, envelope, k1, k2);
    });
}

void ZK_Effect_Ampdet::update() {
    zk_ampdet_coefficient(f1, clock, k1);
    zk_ampdet_coefficient(f2, clock, k2);
}

void ZK_Effect_Ampdet::reset() { envelope = 0; }

ZK_value ZK_Effect_Ampdet::m_i(ZK_Effect_Ampdet* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }
ZK_value ZK_Effect_Ampdet::m_o(ZK_Effect_Ampdet* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }
ZK_value ZK_Effect_Ampdet::m_a(ZK_Effect_Ampdet* e, ZK_value v) { return zk_buffer_option(e, e->rectified, v); }

ZK_value ZK_Effect_Ampdet::m_f1(ZK_Effect_Ampdet* e, ZK_value v) {
    if (zk_get_real(v, e->f1)) zk_ampdet_coefficient(e->f1, e->clock, e->k1);
    return ZK_value::real(e->f1);
}

ZK_value ZK_Effect_Ampdet::m_f2(ZK_Effect_Ampdet* e, ZK_value v) {
    if (zk_get_real(v, e->f2)) zk_ampdet_coefficient(e->f2, e->clock, e->k2);
    return ZK_value::real(e->f2);
}

const ZK_option ZK_Effect_Ampdet::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Ampdet),
    ZK_TABLE_OPTION(ZK_Effect_Ampdet, i),
    ZK_TABLE_OPTION(ZK_Effect_Ampdet, o),
    ZK_TABLE_OPTION(ZK_Effect_Ampdet, a),
    ZK_TABLE_OPTION(ZK_Effect_Ampdet, f1),
    ZK_TABLE_OPTION(ZK_Effect_Ampdet, f2),
    ZK_TABLE_BASE(ZK_Effect::options),
};
