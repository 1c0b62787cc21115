/*
 * Runs the one-pole and band-pass filters over blocks of integer samples. Setting a frequency,
 * width or clock recomputes the coefficients through update(), and process() only reads them. Each
 * pass takes its arrays from accessBuffer(), works on local copies of the filter memory and writes
 * that memory back at the end, so the next block continues where this one stopped. The memory
 * holds the filter's own values, not the combined output, so the mode never feeds back into the
 * recursion.
 */
#include "ZK/engine/filters.h"

#include <algorithm>

#include "ZK/engine/effect_options.h"

// --- One-pole coefficient ---------------------------------------------------------------------------

bool zk_onepole_coefficient(int32_t f, int32_t fs, uint32_t& k) {
    // On false k keeps its former value. At its initial 0 the memory does not move from 0, so the
    // high-pass hands its input through.
    if (f == 0 || fs == 0) return false;
    const long double num = zk_two32_pi * f;
    const long double den = zk_pi * f + static_cast<long double>(fs) / 2;
    if (den == 0) return false;
    // For f = 1000 and fs = 44100 this is 6283.2 / 50383.2, about 0.1247 of 2^32.
    k = zk_trunc_u32(num / den);
    return true;
}

// --- Lopass, Hipass ---------------------------------------------------------------------------------

void ZK_Effect_Onepole::update() { zk_onepole_coefficient(cutoff, clock, k); }
void ZK_Effect_Onepole::reset() { s = 0; }

ZK_value ZK_Effect_Onepole::m_i(ZK_Effect_Onepole* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }
ZK_value ZK_Effect_Onepole::m_o(ZK_Effect_Onepole* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }

ZK_value ZK_Effect_Onepole::m_f(ZK_Effect_Onepole* e, ZK_value v) {
    // Cutoff and clock may arrive in either order, as both call update() and the coefficient waits
    // until neither is 0.
    if (zk_get_int(v, e->cutoff)) e->update();
    return ZK_value::integer(e->cutoff);
}

template <class Store>
void ZK_Effect_Onepole::pass(Store store) {
    // accessBuffer() gives null for a null buffer, so the check can follow both calls.
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!input || !output) return;
    // The input sets the length and the output's capacity limits it: 512 samples into room for 256
    // gives 256.
    const int32_t n = std::min(input->samples(), zk_room(output));
    const uint32_t kk = k;
    int32_t state = s;
    for (int32_t j = 0; j < n; ++j) {
        // Read before the store, because input and output may be the same array.
        const int32_t x = in[j];
        state = zk_onepole_step(state, x, kk);
        store(out[j], x, state);
    }
    s = state;
}

void ZK_Effect_Lopass::process() {
    zk_with_mode(mode, [this](auto m) {
        // The output sample comes in by reference, so modes such as add still see its old value.
        pass([](int32_t& o, int32_t, int32_t low) { o = zk_combine_as<decltype(m)::value>(o, low); });
    });
}

void ZK_Effect_Hipass::process() {
    pass([](int32_t& o, int32_t x, int32_t low) { o = zk_sub(x, low); });
}

const ZK_option ZK_Effect_Hipass::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Hipass),
    ZK_TABLE_OPTION(ZK_Effect_Onepole, i),
    ZK_TABLE_OPTION(ZK_Effect_Onepole, o),
    ZK_TABLE_OPTION(ZK_Effect_Onepole, f),
    ZK_TABLE_BASE(ZK_Effect::options),
};

const ZK_option ZK_Effect_Lopass::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Lopass),
    ZK_TABLE_OPTION(ZK_Effect_Onepole, i),
    ZK_TABLE_OPTION(ZK_Effect_Onepole, o),
    ZK_TABLE_OPTION(ZK_Effect_Onepole, f),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// --- Bapass -----------------------------------------------------------------------------------------

namespace {
// The units of the coefficients: K0 is a fraction of 2^30, as the recursion applies it doubled
// (2*floor(y1*K0/2^31)); K1 and K2 are fractions of 2^31.
constexpr double kUnitK0 = 1073741824.0;
constexpr double kUnitK12 = 2147483648.0;

// A coefficient from its positive real value; 2^32 itself, which only a vanishing q reaches, is kept
// just below.
uint32_t bandpass_coefficient(double x) {
    // The cap is applied in 64 bits, since cutting 2^32 straight to 32 bits would give 0.
    return static_cast<uint32_t>(std::min<int64_t>(zk_trunc_i64(x), UINT32_MAX));
}
}  // namespace

bool zk_bandpass_coefficients(float f, float q, int32_t fs, uint32_t k[3]) {
    // Outside 0 < q < 1 the damping is zero or negative and the recursion runs away; so it does for
    // a negative centre or rate.
    if (!(q > 0 && q < 1) || !(f > 0) || fs <= 0) return false;
    const double pi = static_cast<double>(zk_pi);
    // At a rate of 44100 the centre is held to 13230.
    const double centre = std::min(static_cast<double>(f), ZK_Effect_Bapass::kMaxCentre * fs);
    // The band edges lie evenly in ratio around the centre: 1000 with q = 0.5 gives 500 and 2000.
    const double a = centre * q, b = centre / q;
    const double wa = a * 2 * pi, wb = b * 2 * pi;
    const double c = (wb - wa) / (wb * wa), d = 1 / (wb * wa);
    const double e = fs * c * 0.5, g = fs * d * fs;
    if (!(e > 0 && g > 0)) return false;
    // With those edges and a rate of 44100, e is about 5.264 and g about 49.263, so the three
    // fractions come to about 0.2114, 0.1931 and 0.0965. The array is written only here, after
    // every check has passed.
    k[0] = bandpass_coefficient((2 * e + 1) / (e + g) * kUnitK0);
    k[1] = bandpass_coefficient(2 * e / (e + g) * kUnitK12);
    k[2] = bandpass_coefficient(e / (e + g) * kUnitK12);
    return true;
}

void ZK_Effect_Bapass::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!input || !output) return;
    const int32_t n = std::min({input->samples(), zk_room(output), kMaxPass});
    const zk_bandpass_recursion c = zk_bandpass_prepared(k0, k1, k2);
    zk_bandpass_history h = history();
    zk_with_mode(mode, [&](auto m) {
        int32_t j = 0;
        // Two samples a turn; both inputs are read before either output is written (the output may
        // be the input).
        for (; j + 2 <= n; j += 2) {
            const int32_t xa = in[j], xb = in[j + 1];
            // The two steps must run in this order, as the second uses the history left by the
            // first.
            const int32_t ya = h.step(c, xa);
            const int32_t yb = h.step(c, xb);
            out[j] = zk_combine_as<m()>(out[j], ya);
            out[j + 1] = zk_combine_as<m()>(out[j + 1], yb);
        }
        // An odd length leaves one sample: with n = 5 the pairs start at 0 and 2, and j = 4 is
        // done here.
        if (j < n) out[j] = zk_combine_as<m()>(out[j], h.step(c, in[j]));
    });
    keep(h);
}

void ZK_Effect_Bapass::update() {
    uint32_t k[3];
    // Computed into a local array, so that a setting still missing or out of range leaves the
    // working coefficients as they were.
    if (!zk_bandpass_coefficients(frequency, q, clock, k)) return;
    k0 = k[0];
    k1 = k[1];
    k2 = k[2];
}

// Only the history is cleared; the coefficients stay valid for the next time the effect is
// switched on.
void ZK_Effect_Bapass::reset() { x1 = x2 = y1 = y2 = 0; }

ZK_value ZK_Effect_Bapass::m_i(ZK_Effect_Bapass* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }
ZK_value ZK_Effect_Bapass::m_o(ZK_Effect_Bapass* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }

ZK_value ZK_Effect_Bapass::m_f(ZK_Effect_Bapass* e, ZK_value v) {
    if (zk_get_real(v, e->frequency)) e->update();
    return ZK_value::real(e->frequency);
}

ZK_value ZK_Effect_Bapass::m_q(ZK_Effect_Bapass* e, ZK_value v) {
    // A refused width is still stored and answered, while the filter goes on with its previous
    // coefficients.
    if (zk_get_real(v, e->q)) e->update();
    return ZK_value::real(e->q);
}

const ZK_option ZK_Effect_Bapass::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Bapass),
    ZK_TABLE_OPTION(ZK_Effect_Bapass, i),
    ZK_TABLE_OPTION(ZK_Effect_Bapass, o),
    ZK_TABLE_OPTION(ZK_Effect_Bapass, f),
    ZK_TABLE_OPTION(ZK_Effect_Bapass, q),
    ZK_TABLE_BASE(ZK_Effect::options),
};
