// The signal chain: the pipe, its buffers and the 116 effects in creation (= processing) order.
// Several stages work in place on shared buffers, so the order below is part of the sound.
#include <cmath>

#include "ZK/core/interpreter.h"
#include "app/application.h"
#include "app/send.h"
#include "app/speaker_table.h"

// Builds the audio path by commands: a pipe, its shared buffers, then the effects that read and
// write them. The signal runs from buf_i through limiter, overdrive, equalizer and speaker into
// spk_buffer, then through reverb and stereo stage into buf_l and buf_r. The handles are stored in
// buffers, effects and delays, where the parameter setters look them up, so the chain must be
// built before a setter runs. The name table is indexed by zk_buf, so both lists must keep the
// same order.
const char* const zk_buffer_names[zk_buffer_count] = {
    "buf_i",          "lim_buffer",        "lim_buffer_amp",     "lim_buffer_abs",    "lim_buffer_lo",
    "lim_buffer_hi",  "lim_buffer_amp_lo", "lim_buffer_abs_lo",  "lim_buffer_amp_hi", "lim_buffer_abs_hi",
    "lim_buffer_ampk_lo", "lim_buffer_ampk_hi", "lim_buffer_ca", "lim_buffer_div",    "lim_buffer_amp_o",
    "dis_buffer",     "dis_buffer1",       "dis_buffer_amp",     "buf_dist_over",     "buf_dist_over1",
    "dis_buffer_preeq", "dis_buffer_amp_o", "eqo_buffer",        "eqo_buffer1",       "spk_buffer",
    "spk_b1",         "spk_b2",            "buf_rev",            "rev_buffer_first",  "rev_buffer_tail",
    "rev_buffer_pair", "buf_l",            "buf_r",              "buf_l_amp",         "buf_r_amp",
};

// Some effects are left incomplete here: L23 gets its input from parameter 3, and L26, L27 and D18
// are connected by zk_limiter_routing. The parameters therefore have to be applied once after
// building.
void ZK_Application::buildChain() {
    // Takes the handles that nothing needs later; each use overwrites the last.
    void* scratch = nullptr;
    ZK_cmd("ZK_Soundpipe -bl %i -b", &pipe, blockLength, &scratch);

    // Every buffer is made up front: each exists before the first effect that uses it.
    for (int32_t b = 0; b < zk_buffer_count; ++b) {
        if (b == zk_buf_lim_hi) ZK_cmd("ZK_Buffer -t %o -limit 0x7FFFFF00", &buffers[b], zk_buffer_names[b]);
        else if (b == zk_buf_dist_over || b == zk_buf_dist_over1)
            ZK_cmd("ZK_Buffer -t %o -l 4096", &buffers[b], zk_buffer_names[b]);
        else ZK_cmd("ZK_Buffer -t %o", &buffers[b], zk_buffer_names[b]);
    }
    auto B = [this](zk_buf b) { return buffers[b]; };
    ZK_Effect** L = &effects[zk_fx_L(1)] - 1;  // L[n] is Ln
    // Shifted by one so that the index equals the label: D[1] is effects[30], and D[20] is
    // effects[49], just before E[1].
    ZK_Effect** D = &effects[zk_fx_D(1)] - 1;
    ZK_Effect** E = &effects[zk_fx_E(1)] - 1;
    ZK_Effect** S = &effects[zk_fx_S(1)] - 1;
    ZK_Effect** R = &effects[zk_fx_R(1)] - 1;
    ZK_Effect** O = &effects[zk_fx_O(1)] - 1;

    // Input stage and limiter.
    ZK_cmd("ZK_Effect_Hipass -i %o -o %o -f 50", &L[1], B(zk_buf_i), B(zk_buf_lim));
    // Subtracts its band from what L1 has just written, so L1 must come first; both read the
    // untouched input.
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o -f 50 -q .618 -mode sub", &L[2], B(zk_buf_i), B(zk_buf_lim));
    // L3 to L6 derive the level of the full signal: L4 filters the second detector output in
    // place, and L5 subtracts it from the first, scaled by parameter 12. L11 to L14 and L16 to L19
    // repeat this for the low and high bands.
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -a %o", &L[3], B(zk_buf_lim), B(zk_buf_lim_amp), B(zk_buf_lim_abs));
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o -q .618", &L[4], B(zk_buf_lim_abs), B(zk_buf_lim_abs));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul -mode sub", &L[5], B(zk_buf_lim_abs), B(zk_buf_lim_amp));
    ZK_cmd("ZK_Effect_Gtzero -i %o -o %o -l 524288", &L[6], B(zk_buf_lim_amp), B(zk_buf_lim_amp));
    ZK_cmd("ZK_Effect_Lopass -i %o -o %o", &L[7], B(zk_buf_lim), B(zk_buf_lim_lo));
    ZK_cmd("ZK_Effect_Copy -i %o -o %o", &L[8], B(zk_buf_lim), B(zk_buf_lim_hi));
    // The high band is the full signal minus the low one, so their sum gives the signal back: 10
    // with a low part of 7 leaves 3.
    ZK_cmd("ZK_Effect_Copy -i %o -o %o -mode sub", &L[9], B(zk_buf_lim_lo), B(zk_buf_lim_hi));
    // Delays the full signal in place. It has to follow L3 and L7 to L9, which need the undelayed
    // signal; otherwise the detector would lose its lead and the bands would be delayed twice,
    // here and in L15 or L20.
    ZK_cmd("ZK_Effect_Deline -i %o -g -go %o -gf 0 -ga 1 -d -da 1 -mode set", &L[10], B(zk_buf_lim), &scratch,
           B(zk_buf_lim), &scratch);
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -a %o", &L[11], B(zk_buf_lim_lo), B(zk_buf_lim_amp_lo),
           B(zk_buf_lim_abs_lo));
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o -q .618", &L[12], B(zk_buf_lim_abs_lo), B(zk_buf_lim_abs_lo));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul -mode sub", &L[13], B(zk_buf_lim_abs_lo), B(zk_buf_lim_amp_lo));
    ZK_cmd("ZK_Effect_Gtzero -i %o -o %o -l 524288", &L[14], B(zk_buf_lim_amp_lo), B(zk_buf_lim_amp_lo));
    ZK_cmd("ZK_Effect_Deline -i %o -g -go %o -gf 0 -ga 1 -d -da 1", &L[15], B(zk_buf_lim_lo), &scratch,
           B(zk_buf_lim_lo), &scratch);
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -a %o", &L[16], B(zk_buf_lim_hi), B(zk_buf_lim_amp_hi),
           B(zk_buf_lim_abs_hi));
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o -q .618", &L[17], B(zk_buf_lim_abs_hi), B(zk_buf_lim_abs_hi));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul -mode sub", &L[18], B(zk_buf_lim_abs_hi), B(zk_buf_lim_amp_hi));
    ZK_cmd("ZK_Effect_Gtzero -i %o -o %o -l 524288", &L[19], B(zk_buf_lim_amp_hi), B(zk_buf_lim_amp_hi));
    ZK_cmd("ZK_Effect_Deline -i %o -g -go %o -gf 0 -ga 1 -d -da 1", &L[20], B(zk_buf_lim_hi), &scratch,
           B(zk_buf_lim_hi), &scratch);
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul", &L[21], B(zk_buf_lim_amp_lo), B(zk_buf_lim_ampk_lo));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul", &L[22], B(zk_buf_lim_amp_hi), B(zk_buf_lim_ampk_hi));
    ZK_cmd("ZK_Effect_Dist -k 0 -s 1 -o %o", &L[23], B(zk_buf_lim_ca));
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o", &L[24], B(zk_buf_lim_ca), B(zk_buf_lim_ca));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul", &L[25], B(zk_buf_lim_ca), B(zk_buf_lim_ca));
    // Writes the quotient that L27 then multiplies by, so the two must keep this order.
    ZK_cmd("ZK_Effect_Oper -o %o -oper div", &L[26], B(zk_buf_lim_div));
    ZK_cmd("ZK_Effect_Oper -i2 %o -oper mul", &L[27], B(zk_buf_lim_div));
    // Replaces the full signal with the sum of both bands, so it may run only when the bands are
    // the ones being processed.
    ZK_cmd("ZK_Effect_Oper -i1 %o -i2 %o -o %o -oper add", &L[28], B(zk_buf_lim_lo), B(zk_buf_lim_hi),
           B(zk_buf_lim));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul -k 2.0", &L[29], B(zk_buf_lim), B(zk_buf_lim));
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -f1 30 -f2 30", &L[30], B(zk_buf_lim), B(zk_buf_lim_amp_o));

    // Overdrive: pre-filter, 8x oversampled distortion, decimation, post-filter.
    ZK_cmd("ZK_Effect_Copy -i %o -o %o", &D[1], B(zk_buf_lim), B(zk_buf_dis));
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -f1 30 -f2 30", &D[2], B(zk_buf_dis), B(zk_buf_dis_amp));
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o", &D[3], B(zk_buf_dis), B(zk_buf_dis1));
    // D3 has moved the signal to dis_buffer1, which leaves dis_buffer free for the result. D4
    // writes it first and D5 subtracts its band from it.
    ZK_cmd("ZK_Effect_Lopass -f 1500 -i %o -o %o", &D[4], B(zk_buf_dis1), B(zk_buf_dis));
    ZK_cmd("ZK_Effect_Bapass -f 1500 -q 0.618 -mode sub -i %o -o %o", &D[5], B(zk_buf_dis1), B(zk_buf_dis));
    ZK_cmd("ZK_Effect_Hipass -f 450 -i %o -o %o", &D[6], B(zk_buf_dis), B(zk_buf_dis));
    ZK_cmd("ZK_Effect_Oversam -i %o -o %o -k 8", &D[7], B(zk_buf_dis), B(zk_buf_dist_over));
    ZK_cmd("ZK_Effect_Dist -i %o -o %o", &D[8], B(zk_buf_dist_over), B(zk_buf_dist_over));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul", &D[9], B(zk_buf_dist_over), B(zk_buf_dist_over));
    // Makes up for the 0.125 that parameters 16 and 19 put into the D9 gain: 0.125 * 8 = 1.
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -oper mul -k 8.", &D[10], B(zk_buf_dist_over), B(zk_buf_dist_over));
    // D11 and D12 filter at the high rate before D13 keeps one sample in eight; without them, high
    // distortion products would fold back into the audible range.
    ZK_cmd("ZK_Effect_Lopass -f 5000 -i %o -o %o", &D[11], B(zk_buf_dist_over), B(zk_buf_dist_over1));
    ZK_cmd("ZK_Effect_Bapass -f 5000 -q 0.618 -mode sub -i %o -o %o", &D[12], B(zk_buf_dist_over),
           B(zk_buf_dist_over1));
    ZK_cmd("ZK_Effect_Copy -i %o -o %o -is 8", &D[13], B(zk_buf_dist_over1), B(zk_buf_dis1));
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o -f 115. -q 0.65", &D[14], B(zk_buf_dis1), B(zk_buf_dis_preeq));
    // Set, not add: dis_buffer still holds the pre-filtered input, which must not leak into the
    // output. D16 reuses dis_buffer_preeq, so this has to run before it.
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -mode set -oper mul -k 8.", &D[15], B(zk_buf_dis_preeq), B(zk_buf_dis));
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o -f 4895. -q 0.87", &D[16], B(zk_buf_dis1), B(zk_buf_dis_preeq));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -mode add -oper mul -k 4.", &D[17], B(zk_buf_dis_preeq), B(zk_buf_dis));
    // Subtracts a signal chosen by the routing, scaled by parameter 14. It belongs to the
    // limiter's switch, which is why parameter 15 leaves it out.
    ZK_cmd("ZK_Effect_Koef -o %o -mode sub -oper mul", &D[18], B(zk_buf_dis));
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -f1 30 -f2 30", &D[19], B(zk_buf_dis), B(zk_buf_dis_amp_o));
    // Comes after D19, so that detector sees the level before this factor of 0.125.
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -k .125 -oper mul", &D[20], B(zk_buf_dis), B(zk_buf_dis));

    // Equalizer: each band filtered out of the current signal and added back scaled.
    ZK_cmd("ZK_Effect_Copy -i %o -o %o", &E[1], B(zk_buf_dis), B(zk_buf_eqo));
    // The bands work in series: each filter reads the signal with the earlier bands already added,
    // so reordering them changes the sound. They share eqo_buffer1, so a filter and its gain must
    // stay together.
    ZK_cmd("ZK_Effect_Lopass -i %o -o %o", &E[2], B(zk_buf_eqo), B(zk_buf_eqo1));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -mode add -oper mul", &E[3], B(zk_buf_eqo1), B(zk_buf_eqo));
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o -q 0.5", &E[4], B(zk_buf_eqo), B(zk_buf_eqo1));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -mode add -oper mul", &E[5], B(zk_buf_eqo1), B(zk_buf_eqo));
    ZK_cmd("ZK_Effect_Hipass -i %o -o %o", &E[6], B(zk_buf_eqo), B(zk_buf_eqo1));
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -mode add -oper mul", &E[7], B(zk_buf_eqo1), B(zk_buf_eqo));

    // Speaker: 17 weighted bands from 8400 Hz down, built with speaker type 0.
    ZK_cmd("ZK_Effect_Copy -i %o -o %o", &S[1], B(zk_buf_eqo), B(zk_buf_spk));
    float f = 8400.0f;
    for (int32_t k = 0; k < zk_speaker_bands; ++k) {
        // Band k takes S[2 + 2k] and S[3 + 2k]: k = 0 uses S2 and S3, k = 16 uses S34 and S35,
        // which leaves S36 for the copy back.
        ZK_cmd("ZK_Effect_Bapass -i %o -o %o -q 0.84 -f %f", &S[2 + 2 * k], B(zk_buf_spk), B(zk_buf_spk_b1),
               static_cast<double>(f));
        // The first band sets the sum and the others add to it; if the first one added too, the
        // previous block's sum would stay in the buffer.
        ZK_cmd("ZK_Effect_Koef -i %o -o %o -mode %s -oper mul -k %f", &S[3 + 2 * k], B(zk_buf_spk_b1),
               B(zk_buf_spk_b2), k == 0 ? "set" : "add", zk_speaker_gain(0, k));
        // About half an octave per step: 8400, 5940.6, 4201 and so on down to roughly 33 Hz for
        // the last band. Each step starts from the value rounded to float.
        f = static_cast<float>(static_cast<double>(f) * 0.7072135785007072);
    }
    ZK_cmd("ZK_Effect_Copy -i %o -o %o", &S[36], B(zk_buf_spk_b2), B(zk_buf_spk));

    // Master gain, singing shifter and room reverb.
    zk_delay_handles& h = delays;
    ZK_cmd("ZK_Effect_Koef -i %o -o %o -k 1. -oper mul", &R[1], B(zk_buf_spk), B(zk_buf_spk));
    // The plain copy goes before R3, which writes the same buffer; in the other order it would
    // overwrite the shifted signal.
    ZK_cmd("ZK_Effect_Copy -i %o -o %o", &R[2], B(zk_buf_spk), B(zk_buf_rev));
    ZK_cmd("ZK_Effect_Shift -i %o -o %o", &R[3], B(zk_buf_spk), B(zk_buf_rev));
    ZK_cmd("ZK_Effect_Deline -i %o -g -go %o -d -da 1 -dt .0 -g -go %o", &R[4], B(zk_buf_rev), &h.tailGroup,
           B(zk_buf_rev_tail), &h.tailTap, &h.reflectionsGroup, B(zk_buf_rev_first));
    // Adds the eleven reflection taps without time or gain; updateEarlyReflections supplies both
    // through the handles stored here.
    for (void*& tap : h.reflectionTaps) zk_send("ZK_Effect_Deline %o -d", R[4], &tap);
    for (int32_t j = 0; j < 6; ++j) {
        // Six diffusers side by side, R5 to R16: each reads the tail and adds its result to the
        // reflections. They share rev_buffer_pair, so the two lines of a pair must stay adjacent.
        ZK_cmd("ZK_Effect_Deline -i %o -g % -go %o -d % -dt .0 -da 1 -d % -da 0", &R[5 + 2 * j],
               B(zk_buf_rev_tail), B(zk_buf_rev_pair));
        ZK_cmd("ZK_Effect_Deline -i %o -mode add -g % -go %o -gf 1 -ga 1 -d %", &R[6 + 2 * j], B(zk_buf_rev_pair),
               B(zk_buf_rev_first));
    }
    ZK_cmd("ZK_Effect_Bapass -i %o -o %o", &R[17], B(zk_buf_rev_first), B(zk_buf_rev_first));

    // Stereo output: pan and width taps, feedback widening, reverb mix, level detectors.
    ZK_cmd("ZK_Effect_Deline -mode set -i %o -g -go %o -gf 0 -ga 1 -d -dt .0 -d -dt .008 -da 0 -g -go %o -gf 0 "
           "-ga 1 -d -dt .0 -d -dt .008 -da 0",
           &O[1], B(zk_buf_spk), &h.leftGroup, B(zk_buf_l), &h.leftDirect, &h.leftDelayed, &h.rightGroup,
           B(zk_buf_r), &h.rightDirect, &h.rightDelayed);
    ZK_cmd("ZK_Effect_Deline -mode set -i %o -g -d -dt .008 -da 1 -g -go %o -d -dt .0 -da 1", &O[2], B(zk_buf_l),
           &h.leftFeedbackGroup, &h.leftFeedbackTap, &h.leftPassGroup, B(zk_buf_l), &h.leftPassTap);
    ZK_cmd("ZK_Effect_Deline -mode set -i %o -g -d -dt .008 -da 1 -g -go %o -d -dt .0 -da 1", &O[3], B(zk_buf_r),
           &h.rightFeedbackGroup, &h.rightFeedbackTap, &h.rightPassGroup, B(zk_buf_r), &h.rightPassTap);
    // Adds the reverb to the dry signal with different signs per side: left takes +, +, - at 0,
    // .02 and .04, right takes +, -, -. Only the .02 tap differs, and that sets the two channels
    // apart.
    ZK_cmd("ZK_Effect_Deline -i %o -g % -go %o -d % -dt .0 -da 1 -d % -dt .02 -da 1 -d % -dt .04 -da -1 -g % -go "
           "%o -d % -dt .0 -da 1 -d % -dt .02 -da -1 -d % -dt .04 -da -1 -mode add",
           &O[4], B(zk_buf_rev_first), B(zk_buf_l), B(zk_buf_r));
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -f1 30 -f2 30", &O[5], B(zk_buf_l), B(zk_buf_l_amp));
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -f1 30 -f2 30", &O[6], B(zk_buf_r), B(zk_buf_r_amp));

    // Ends what the -b command began; a new effect has to be created before this line.
    ZK_cmd("ZK_Soundpipe %o -e", pipe, &scratch);
}
