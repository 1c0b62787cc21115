#include "ZK/engine/plan/detector_band.h"

#include <algorithm>
#include <cstdint>

#include "ZK/engine/ampdet.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect_options.h"
#include "ZK/engine/filters.h"

namespace {

// Three distinct buffers (the band-pass must not overwrite what the detector reads or writes), both
// in mode "set", on and not switching.
bool pair_fits(const ZK_Effect_Ampdet* det, const ZK_Effect_Bapass* band) {
    return det->input && det->output && det->rectified && det->input != det->output &&
           det->input != det->rectified && det->output != det->rectified && det->mode == ZK_MODE_SET &&
           band->input == det->rectified && band->output == det->rectified && band->mode == ZK_MODE_SET &&
           zk_effect_steady(det) && zk_effect_steady(band);
}

int32_t match(ZK_Effect* const* effects, int32_t available) {
    if (available < 2) return 0;
    const auto* det = dynamic_cast<const ZK_Effect_Ampdet*>(effects[0]);
    const auto* band = dynamic_cast<const ZK_Effect_Bapass*>(effects[1]);
    return det && band && pair_fits(det, band) ? 2 : 0;
}

// Samples [j, n): the envelope by `envelope(e, r)`, the band-pass on r, two samples a turn as the
// band-pass's own loop runs. Returns where it stopped: n, or (when Stop) the first input -2^31.
template <bool Stop, class Envelope>
int32_t band_loop(const int32_t* in, int32_t* env, int32_t* abs, int32_t j, int32_t n, Envelope envelope,
                  const zk_bandpass_recursion& c, zk_bandpass_history& h) {
    auto stops = [](int32_t x) { return Stop && x == INT32_MIN; };
    for (; j + 2 <= n; j += 2) {
        const int32_t xa = in[j], xb = in[j + 1];
        if (stops(xa) || stops(xb)) [[unlikely]]
            break;
        const int32_t ra = zk_wrap(zk_magnitude(xa)), rb = zk_wrap(zk_magnitude(xb));
        env[j] = envelope(ra);
        env[j + 1] = envelope(rb);
        abs[j] = h.step(c, ra);
        abs[j + 1] = h.step(c, rb);
    }
    if (j + 1 == n && !stops(in[j])) {
        const int32_t r = zk_wrap(zk_magnitude(in[j]));
        env[j] = envelope(r);
        abs[j] = h.step(c, r);
        ++j;
    }
    return j;
}

bool run(ZK_Effect* const* effects, int32_t, zk_simd) {
    auto* det = static_cast<ZK_Effect_Ampdet*>(effects[0]);
    auto* band = static_cast<ZK_Effect_Bapass*>(effects[1]);
    if (!pair_fits(det, band)) return false;
    // Both passes must cover the same samples.
    const int32_t n = std::min({det->input->samples(), zk_room(det->output), zk_room(det->rectified)});
    if (n != std::min({band->input->samples(), zk_room(band->output), ZK_Effect_Bapass::kMaxPass})) return false;
    if (!det->ready) det->prepare();
    if (!band->ready) band->prepare();
    if (!det->ready || !band->ready) return false;
    const int32_t* in = det->accessBuffer(det->input);
    int32_t* env = det->accessBuffer(det->output);
    int32_t* abs = det->accessBuffer(det->rectified);

    const zk_bandpass_recursion c = zk_bandpass_prepared(band->k0, band->k1, band->k2);
    zk_bandpass_history h = band->history();
    const int32_t a = det->k1, b = det->k2;
    int32_t e = det->envelope;
    int32_t j = 0;
    if (a == b && zk_envelope_step::applies(e, a)) {
        // The envelope in its fast form up to the first -2^31 (zk_envelope_step).
        const zk_envelope_step step(a);
        int64_t wide = e;
        j = band_loop<true>(in, env, abs, 0, n, [&](int32_t r) { return static_cast<int32_t>(wide = step(wide, r)); },
                            c, h);
        e = static_cast<int32_t>(wide);
    }
    if (j < n)
        band_loop<false>(in, env, abs, j, n, [&](int32_t r) { return e = zk_envelope_rule(e, static_cast<uint32_t>(r), a, b); }, c, h);
    det->envelope = e;
    band->keep(h);
    return true;
}

}  // namespace

const zk_plan_pattern zk_detector_band_pattern = {"detector band", &match, &run};
