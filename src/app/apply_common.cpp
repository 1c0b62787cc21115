/*
 * Turns parameter values into commands for the chain's effects. The functions read the records,
 * including parameters other than the one that changed, and send a complete result, so it is the
 * same whichever input moved. The records must hold their new values before a call, and the caller
 * must own the engine. Nothing is remembered here between calls.
 */
#include "app/apply_common.h"

#include <algorithm>
#include <cmath>

#include "app/speaker_table.h"

double zk_db_arg(double x) { return static_cast<double>(zk_db(x)); }

// Sends the row's own option first, then runs its shared computation. A row that sends nothing has
// effect -1 and a null command, so e stays null and unused.
void zk_apply_direct(ZK_Application& app, const ZK_Application::Param& p, const zk_direct_apply& row) {
    ZK_Effect* e = row.effect >= 0 ? app.effects[row.effect] : nullptr;
    switch (row.sent) {
        case zk_sent::nothing: break;
        case zk_sent::real: zk_send(row.command, e, static_cast<double>(p.r())); break;
        case zk_sent::complement: zk_send(row.command, e, static_cast<double>(1.0f - p.r())); break;
        case zk_sent::negated: zk_send(row.command, e, static_cast<double>(-p.r())); break;
        case zk_sent::gain: zk_send(row.command, e, zk_db_arg(p.r())); break;
        case zk_sent::integer: zk_send(row.command, e, p.i()); break;
    }
    if (row.then) row.then(app);
}

// One state goes to the whole inclusive range, so an effect in it with a condition of its own must
// be set again afterwards, as the limiter does with L28.
void zk_section_switch(ZK_Application& app, int32_t n, int32_t first, int32_t last, int32_t extra) {
    int32_t v = zk_Pi(app, n);
    for (int32_t e = first; e <= last; ++e) zk_send("ZK_Effect %o -on %i", app.effects[e], v);
    if (extra >= 0) zk_send("ZK_Effect %o -on %i", app.effects[extra], v);
}

// The amplitude source counts only when both band switches are off. With just Limit LF on, L27
// multiplies zk_buf_lim_lo in place and D18 reads that same buffer.
void zk_limiter_routing(ZK_Application& app) {
    bool lf = zk_Pi(app, kLimitLf) != 0, hf = zk_Pi(app, kLimitHf) != 0, source = zk_Pi(app, kAmplitudeSource) != 0;
    zk_buf divIn1, divIn2, mulIn, subIn;
    if (lf && hf) {
        divIn1 = zk_buf_lim_ca, divIn2 = zk_buf_lim_amp, mulIn = zk_buf_lim, subIn = zk_buf_lim;
    } else if (lf) {
        divIn1 = zk_buf_lim_ca, divIn2 = zk_buf_lim_amp_lo, mulIn = zk_buf_lim_lo, subIn = zk_buf_lim_lo;
    } else if (hf) {
        divIn1 = zk_buf_lim_ca, divIn2 = zk_buf_lim_amp_hi, mulIn = zk_buf_lim_hi, subIn = zk_buf_lim_hi;
    } else if (!source) {
        divIn1 = zk_buf_lim_ampk_lo, divIn2 = zk_buf_lim_amp_hi, mulIn = zk_buf_lim_hi, subIn = zk_buf_lim;
    } else {
        divIn1 = zk_buf_lim_ampk_hi, divIn2 = zk_buf_lim_amp_lo, mulIn = zk_buf_lim_lo, subIn = zk_buf_lim;
    }
    zk_send("ZK_Effect_Oper %o -i1 %o -i2 %o", zk_L(app, 26), app.buffer(divIn1), app.buffer(divIn2));
    zk_send("ZK_Effect_Oper %o -i1 %o -o %o -oper mul", zk_L(app, 27), app.buffer(mulIn), app.buffer(mulIn));
    zk_send("ZK_Effect_Koef %o -i %o", zk_D(app, 18), app.buffer(subIn));
    // With both bands limited as one, L27 already works on the full band: no band sum over it.
    int32_t sum = !(lf && hf) && zk_Pi(app, kLimiterState) != 0 ? 1 : 0;
    zk_send("ZK_Effect_Oper %o -on %i", zk_L(app, 28), sum);
}

// The delay falls as the frequency rises: 100 with a predelay of 2 gives 0.159155 / 100 * 2, about
// 0.00318.
void zk_predelay(ZK_Application& app) {
    float freq = zk_P(app, kAmplitudeDetectorFrequency);
    // A preset may bring a detector frequency of 0 (or no number): no predelay then, rather than an
    // infinite one.
    float dt = 0.0f;
    if (freq > 0.0f) {
        dt = static_cast<float>(0.15915494309189535 / static_cast<double>(freq));
        dt = dt * zk_P(app, kCompressionPredelay);
        // A tiny positive frequency still overflows a float (1e-40 gives about 1.6e39), and
        // infinity times a predelay of 0 is not a number.
        if (!std::isfinite(dt)) dt = 0.0f;
    }
    for (int32_t n : {10, 15, 20}) zk_send("ZK_Effect_Deline %o -dt %f", zk_L(app, n), static_cast<double>(dt));
}

// The outer filters sit at equal ratios around the middle: 1000 with width 0.5 gives 500, 1000 and
// 2000.
void zk_middle_band(ZK_Application& app) {
    float m = zk_P(app, kMiddleFrequency), w = zk_P(app, kMiddleWidth);
    zk_send("ZK_Effect_Lopass %o -f %f", zk_E(app, 2), static_cast<double>(m * w));
    zk_send("ZK_Effect_Bapass %o -f %f -q %f", zk_E(app, 4), static_cast<double>(m), static_cast<double>(w));
    zk_send("ZK_Effect_Hipass %o -f %f", zk_E(app, 6), static_cast<double>(m / w));
}

// Pan only lowers the side it moves away from: pan 0.25 gives gL 0.75 and gR 1. The delayed taps
// follow these gains with opposite signs, and an extend of 0 silences them and the feedback.
void zk_stereo_image(ZK_Application& app) {
    float p = zk_P(app, kPan), x = zk_P(app, kStereoExtend);
    float gL = p >= 0.0f ? 1.0f - p : 1.0f;
    float gR = p >= 0.0f ? 1.0f : 1.0f + p;
    const zk_delay_handles& h = app.delays;
    zk_send("ZK_Effect_Deline %o -g %o -d %o -da %f -d %o -da %f -g %o -d %o -da %f -d %o -da %f", zk_O(app, 1),
            h.leftGroup, h.leftDirect, static_cast<double>(gL), h.leftDelayed, static_cast<double>(gL * x),
            h.rightGroup, h.rightDirect, static_cast<double>(gR), h.rightDelayed, static_cast<double>(-gR * x));
    zk_send("ZK_Effect_Deline %o -g %o -gf %f", zk_O(app, 2), h.leftFeedbackGroup, static_cast<double>(-0.5f * x));
    zk_send("ZK_Effect_Deline %o -g %o -gf %f", zk_O(app, 3), h.rightFeedbackGroup, static_cast<double>(0.5f * x));
}

int32_t zk_speaker_index(int32_t type) { return std::clamp(type, 0, zk_speaker_types - 1); }

void zk_speaker_type(ZK_Application& app) {
    // A preset or host value outside the table selects the nearest type.
    const int32_t t = zk_speaker_index(zk_Pi(app, kSpeakerType));
    // The bands sit at every second label, S3 to S35; all are rewritten, so none keeps the
    // previous type's gain.
    for (int32_t k = 0; k < zk_speaker_bands; ++k)
        zk_send("ZK_Effect_Koef %o -k %f", zk_S(app, 3 + 2 * k), zk_speaker_gain(t, k));
}
