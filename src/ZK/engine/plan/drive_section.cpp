#include "ZK/engine/plan/drive_section.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/dist.h"
#include "ZK/engine/dist_asymmetric.h"
#include "ZK/engine/dist_shape.h"
#include "ZK/engine/effect_options.h"
#include "ZK/engine/filters.h"

namespace {

constexpr int32_t kEffects = 6;
// A pass whose guesses missed for more than one sample in kGuessMisses makes the next kGuessPause
// passes divide every sample: past that share the misses cost more than the guesses save. The
// asymmetric form's misses gather where its guessed steps straddle the join of two groups (the
// second and third samples of a group), and it pauses only past one in kAsymmetricGuessMisses
// (measured: 4 to 7 % less time for the factory programs that run it than at one in four).
constexpr int32_t kGuessMisses = 4;
constexpr int32_t kAsymmetricGuessMisses = 2;
constexpr int32_t kGuessPause = 31;

struct section {
    ZK_Effect_Oversam* over;
    ZK_Effect_Dist* dist;
    ZK_Effect_Koef* gain1;
    ZK_Effect_Koef* gain2;
    ZK_Effect_Lopass* low;
    ZK_Effect_Bapass* band;
};

// The six effects of the arrangement, or none of them.
bool section_of(ZK_Effect* const* effects, int32_t available, section& s) {
    if (available < kEffects) return false;
    s.over = dynamic_cast<ZK_Effect_Oversam*>(effects[0]);
    s.dist = dynamic_cast<ZK_Effect_Dist*>(effects[1]);
    s.gain1 = dynamic_cast<ZK_Effect_Koef*>(effects[2]);
    s.gain2 = dynamic_cast<ZK_Effect_Koef*>(effects[3]);
    s.low = dynamic_cast<ZK_Effect_Lopass*>(effects[4]);
    s.band = dynamic_cast<ZK_Effect_Bapass*>(effects[5]);
    return s.over && s.dist && s.gain1 && s.gain2 && s.low && s.band;
}

bool gain_fits(const ZK_Effect_Koef* g, const ZK_Buffer* over) {
    return g->input == over && g->output == over && g->oper == ZK_OPER_MUL && g->mode == ZK_MODE_SET;
}

// Wired, moded and switched as above, with three distinct buffers.
bool section_fits(const section& s) {
    const ZK_Buffer* in = s.over->input;
    ZK_Buffer* over = s.over->output;
    ZK_Buffer* split = s.low->output;
    if (!in || !over || !split || in == over || in == split || over == split) return false;
    if (s.dist->input != over || s.dist->output != over || !gain_fits(s.gain1, over) || !gain_fits(s.gain2, over)) return false;
    if (s.low->input != over || s.low->mode != ZK_MODE_SET || s.band->input != over || s.band->output != split ||
        s.band->mode != ZK_MODE_SUB)
        return false;
    const ZK_Effect* all[] = {s.over, s.dist, s.gain1, s.gain2, s.low, s.band};
    return std::all_of(std::begin(all), std::end(all), [](const ZK_Effect* e) { return zk_effect_steady(e); });
}

// Koef's product, floor(x*k / 2^24) saturated, on the scalar 64-bit product: the same bits as the
// word-wise form its vector loops use, in half the instructions. A narrow gain (|k| < 2^24) never
// saturates.
template <bool Narrow>
inline int32_t gain_of(int32_t x, int32_t k) {
    if (Narrow) return zk_low32((static_cast<int64_t>(x) * k) >> 24);
    return zk_fixed_mul_scalar(x, k);
}

int32_t match(ZK_Effect* const* effects, int32_t available) {
    section s;
    return section_of(effects, available, s) && section_fits(s) ? kEffects : 0;
}

// How the clipper's samples are shaped: by the general form; by the shorter form of the symmetric
// shaper with a knee and L >= 0 (zk_symmetric_clipper), with its bend's floor guessed ahead or not,
// by the double or (knees below zk_bend_divisor::kSingleKnee) the float quotient; by the shorter
// form of the asymmetric one (zk_asymmetric_clipper), guessed ahead or not, with both sides' floors
// by the double quotient, the lower side's (the knee an eighth as wide) or both by the float one.
enum class shaper {
    general, magnitude, magnitude_single, guessed, guessed_single,
    asymmetric, asymmetric_lower_single, asymmetric_single,
    asymmetric_guessed, asymmetric_guessed_lower_single, asymmetric_guessed_single,
};

constexpr bool is_single(shaper f) { return f == shaper::magnitude_single || f == shaper::guessed_single; }
constexpr bool is_asymmetric(shaper f) { return f >= shaper::asymmetric; }
constexpr bool is_guessed(shaper f) { return f == shaper::guessed || f == shaper::guessed_single || f >= shaper::asymmetric_guessed; }
constexpr bool is_upper_single(shaper f) { return f == shaper::asymmetric_single || f == shaper::asymmetric_guessed_single; }
constexpr bool is_lower_single(shaper f) {
    return is_upper_single(f) || f == shaper::asymmetric_lower_single || f == shaper::asymmetric_guessed_lower_single;
}

// The clipper a shorter form shapes by, on the pass's divisors (the lower one the asymmetric form's).
template <shaper Form>
auto clipper_of(const zk_bend_divisor& bend, const zk_bend_divisor& lower, const ZK_Effect_Dist& d) {
    if constexpr (is_asymmetric(Form))
        return zk_asymmetric_clipper<is_upper_single(Form), is_lower_single(Form), is_guessed(Form)>(bend, lower, d.linear, d.halfKnee,
                                                                                                     d.biasCoef, d.bias);
    else
        return zk_symmetric_clipper<is_single(Form), is_guessed(Form)>(bend, static_cast<uint32_t>(d.linear), d.biasCoef, d.bias);
}

// Answers how many of the clipper's guesses missed (0 unless it guesses).
template <bool Asymmetric, bool Knee, bool Narrow, shaper Form = shaper::general>
int32_t section_loop(const section& s, const int32_t* in, int32_t* over, int32_t* split, int32_t n) {
    ZK_Effect_Oversam& o = *s.over;
    ZK_Effect_Dist& d = *s.dist;
    zk_oversam_history h{static_cast<uint32_t>(o.p0), static_cast<uint32_t>(o.p1), static_cast<uint32_t>(o.p2),
                         static_cast<uint32_t>(o.m0), static_cast<uint32_t>(o.m1)};
    const int32_t L = d.linear, H = d.halfKnee, Kb = d.biasCoef;
    int32_t b = d.bias;
    const uint32_t knee = static_cast<uint32_t>(zk_add(H, H));
    const zk_bend_divisor bend(Form == shaper::general ? 0u : knee), lower(is_asymmetric(Form) ? knee >> 3 : 0u);
    auto clipper = clipper_of<Form>(bend, lower, d);
    if constexpr (is_guessed(Form)) clipper.prepare(zk_wrap(8u * h.q1));  // the first sample
    const int32_t k1 = s.gain1->factor, k2 = s.gain2->factor;
    const uint32_t kLow = s.low->k;
    int32_t low = s.low->s;
    const zk_bandpass_recursion c = zk_bandpass_prepared(s.band->k0, s.band->k1, s.band->k2);
    zk_bandpass_history band{s.band->x1, s.band->x2, s.band->y1, s.band->y2};
    for (int32_t i = 0; i < n; i += 8) {
        uint32_t value, step, curve;
        h.take(in[i / 8], value, step, curve);
        const auto sample = [&](int32_t a) __attribute__((always_inline)) {
            int32_t shaped;
            if constexpr (Form != shaper::general)
                // The input after this one: the next of the group, or the next group's first (8 q0
                // once the next input is taken, which is this group's q1).
                shaped = clipper.shape(zk_wrap(value), zk_wrap(a < 7 ? value + step : 8u * h.q1));
            else
                shaped = zk_dist_shape<Asymmetric, Knee>(zk_wrap(value), L, H, Kb, b);
            const int32_t x = gain_of<false>(gain_of<Narrow>(shaped, k1), k2);
            over[i + a] = x;
            low = zk_onepole_step(low, x, kLow);
            split[i + a] = zk_sub(low, band.step(c, x));
            value += step;
            step -= curve;
        };
        // A whole group written out, sample by sample with its index a constant (not left to the
        // compiler's unrolling, which gives up on a body this long): the band-pass's history and the
        // interpolator's steps then move on by registers changing roles, without copies or a counter
        // per sample.
        if (n - i >= 8) {
            [&]<int32_t... A>(std::integer_sequence<int32_t, A...>) __attribute__((always_inline)) {
                (sample(A), ...);
            }(std::make_integer_sequence<int32_t, 8>());
        } else {
            for (int32_t a = 0; a < n - i; ++a) sample(a);
        }
    }
    o.p0 = zk_wrap(h.q0), o.p1 = zk_wrap(h.q1), o.p2 = zk_wrap(h.q2);
    o.m0 = zk_wrap(h.s0), o.m1 = zk_wrap(h.s1);
    d.bias = Form == shaper::general ? b : clipper.b;
    s.low->s = low;
    s.band->x1 = band.x1;
    s.band->x2 = band.x2;
    s.band->y1 = band.y1;
    s.band->y2 = band.y2;
    return clipper.missed;
}

// Runs a pass by pass(guess), guessing while it pays, that is while enough guesses hit: after a pass
// where more than `tolerated` missed, the next few passes divide every sample, and then a pass tries
// again.
template <typename Pass>
void guessing(ZK_Effect_Dist& d, int32_t tolerated, Pass pass) {
    int32_t& pause = d.planGuessPause;
    const bool guess = pause == 0;
    if (!guess) --pause;
    const int32_t missed = pass(guess);
    if (guess && missed > tolerated) pause = kGuessPause;
}

bool run(ZK_Effect* const* effects, int32_t count, zk_simd) {
    section s;
    if (count != kEffects || !section_of(effects, count, s) || !section_fits(s)) return false;
    const ZK_Buffer* in = s.over->input;
    ZK_Buffer* over = s.over->output;
    ZK_Buffer* split = s.low->output;
    // Every pass processes the same count: the interpolator is driven by OVER's length field (within
    // what both arrays hold), the others by OVER's samples; where commands made them disagree, the
    // effects run one by one.
    const int64_t driven = std::min({static_cast<int64_t>(over->length), static_cast<int64_t>(over->capacity),
                                     8 * static_cast<int64_t>(in->capacity)});
    const int32_t n = over->samples();
    if (driven != n || n > ZK_Effect_Dist::kMaxSamples || n > ZK_Effect_Bapass::kMaxPass || n > zk_room(split)) return false;
    ZK_Effect* const all[] = {s.over, s.dist, s.gain1, s.gain2, s.low, s.band};
    for (ZK_Effect* e : all)
        if (!e->ready) e->prepare();
    for (ZK_Effect* e : all)
        if (!e->ready) return false;
    // Steady effects take the main arrays; the first access blends a crossfade left pending.
    const int32_t* x = s.over->accessBuffer(s.over->input);
    int32_t* o = s.over->accessBuffer(over);
    int32_t* y = s.low->accessBuffer(split);
    // The clipper's variants, and the first gain narrow or not (the second, 8 in the chain, is not).
    const bool knee = zk_dist_knee_fits(s.dist->halfKnee), narrow = zk_fixed_mul_is_narrow(s.gain1->factor);
    using loop = int32_t (*)(const section&, const int32_t*, int32_t*, int32_t*, int32_t);
    static constexpr loop loops[2][2][2] = {
        {{&section_loop<false, false, false>, &section_loop<false, false, true>},
         {&section_loop<false, true, false>, &section_loop<false, true, true>}},
        {{&section_loop<true, false, false>, &section_loop<true, false, true>},
         {&section_loop<true, true, false>, &section_loop<true, true, true>}},
    };
    if (!(s.dist->asymmetry & 1) && knee && s.dist->linear >= 0) {
        static constexpr loop symmetric[2][2][2] = {
            {{&section_loop<false, true, false, shaper::magnitude>, &section_loop<false, true, true, shaper::magnitude>},
             {&section_loop<false, true, false, shaper::magnitude_single>, &section_loop<false, true, true, shaper::magnitude_single>}},
            {{&section_loop<false, true, false, shaper::guessed>, &section_loop<false, true, true, shaper::guessed>},
             {&section_loop<false, true, false, shaper::guessed_single>, &section_loop<false, true, true, shaper::guessed_single>}},
        };
        const bool single = 2 * static_cast<int64_t>(s.dist->halfKnee) < zk_bend_divisor::kSingleKnee;
        guessing(*s.dist, n / kGuessMisses, [&](bool guess) { return symmetric[guess][single][narrow](s, x, o, y, n); });
    } else if ((s.dist->asymmetry & 1) && zk_asymmetric_clipper_fits(s.dist->linear, s.dist->halfKnee)) {
        // The sides' floors by the float quotient where their knees allow it: the lower side's (2H >> 3)
        // is never the wider.
        static constexpr loop asymmetric[2][3][2] = {
            {{&section_loop<true, true, false, shaper::asymmetric>, &section_loop<true, true, true, shaper::asymmetric>},
             {&section_loop<true, true, false, shaper::asymmetric_lower_single>, &section_loop<true, true, true, shaper::asymmetric_lower_single>},
             {&section_loop<true, true, false, shaper::asymmetric_single>, &section_loop<true, true, true, shaper::asymmetric_single>}},
            {{&section_loop<true, true, false, shaper::asymmetric_guessed>, &section_loop<true, true, true, shaper::asymmetric_guessed>},
             {&section_loop<true, true, false, shaper::asymmetric_guessed_lower_single>,
              &section_loop<true, true, true, shaper::asymmetric_guessed_lower_single>},
             {&section_loop<true, true, false, shaper::asymmetric_guessed_single>, &section_loop<true, true, true, shaper::asymmetric_guessed_single>}},
        };
        const int64_t wide = 2 * static_cast<int64_t>(s.dist->halfKnee);
        const int single = (wide >> 3) >= zk_bend_divisor::kSingleKnee ? 0 : wide >= zk_bend_divisor::kSingleKnee ? 1 : 2;
        guessing(*s.dist, n / kAsymmetricGuessMisses, [&](bool guess) { return asymmetric[guess][single][narrow](s, x, o, y, n); });
    } else
        loops[s.dist->asymmetry & 1][knee][narrow](s, x, o, y, n);
    return true;
}

}  // namespace

const zk_plan_pattern zk_drive_section_pattern = {"drive section", &match, &run};
