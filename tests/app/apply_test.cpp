// What parameters do to the chain: the limiter routing row by row, the speaker type, the stereo
// image, the early reflections of the worked example, and the band filters' settings.
#include <cmath>
#include <string>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline.h"
#include "app/speaker_table.h"
#include "app_fixture.h"

namespace {

using Tap = ZK_Effect_Deline_Group_Delay;
using Group = ZK_Effect_Deline_Group;

// Checks that a parameter change reaches the engine objects behind it: the buffers the limiter
// effects use, the factors, taps and filter settings, and the speaker display's buttons and lines.
// A test changes a value either through setParameter, which takes the host's 0 to 1 value, or by
// writing records directly and then calling notify on one of them to carry the change to the
// effects. Results are read back with ZK_cmd queries or straight from the delay taps, whose
// fixed-point fields the helpers turn into plain factors.
class ApplyTest : public AppTest {
protected:
    std::string name(void* b) const { return b ? static_cast<ZK_Buffer*>(b)->name() : "(none)"; }
    // Tap amplitudes are integers with 2147483647 standing for 1.0, so a stored 1073741824 reads
    // as about 0.5. The group feedback below has a smaller full scale, 8388607.
    static double gain(const Tap* t) { return t->amplitude / 2147483647.0; }
    static double feedback(const void* g) { return static_cast<const Group*>(g)->feedback / 8388607.0; }
    // Flattens the groups in list order so that a test can pick a tap by index. The cast is
    // unchecked, so e must be a ZK_Effect_Deline; the taps stay owned by it.
    static std::vector<Tap*> taps(ZK_Effect* e) {
        std::vector<Tap*> out;
        for (Group* g : static_cast<ZK_Effect_Deline*>(e)->groups.owners<Group>())
            for (Tap* t : g->taps.owners<Tap>()) out.push_back(t);
        return out;
    }
    // What Koef keeps for a factor k: its option answers that integer.
    static int32_t koef(double k) { return zk_trunc_i32(static_cast<double>(static_cast<float>(k)) * 2147483648.0 / 127.0); }
    // The result is compared with koef(), not with the factor itself: a factor of 1.0 comes back
    // as 2147483648 / 127, cut to 16909320.
    int32_t koefOf(ZK_Effect* e) {
        int32_t k = 0;
        ZK_cmd("ZK_Effect_Koef %o -k", e, &k);
        return k;
    }
};

TEST_F(ApplyTest, LimiterRoutingRowByRow) {
    struct {
        int lf, hf, source;
        const char *i1, *i2, *mul, *sub;
        bool sum;
    } rows[] = {
        {1, 1, 0, "lim_buffer_ca", "lim_buffer_amp", "lim_buffer", "lim_buffer", false},
        {1, 0, 0, "lim_buffer_ca", "lim_buffer_amp_lo", "lim_buffer_lo", "lim_buffer_lo", true},
        {0, 1, 1, "lim_buffer_ca", "lim_buffer_amp_hi", "lim_buffer_hi", "lim_buffer_hi", true},
        {0, 0, 0, "lim_buffer_ampk_lo", "lim_buffer_amp_hi", "lim_buffer_hi", "lim_buffer", true},
        {0, 0, 1, "lim_buffer_ampk_hi", "lim_buffer_amp_lo", "lim_buffer_lo", "lim_buffer", true},
    };
    // The expected buffers are the same with the limiter off: the routing has to follow the three
    // parameters even while the effects do not run.
    for (bool limiterOn : {true, false}) {
        app->setParameter(kLimiterState, limiterOn ? 1.0f : 0.0f);
        for (const auto& r : rows) {
            // Each call may pass through a combination that belongs to another row, so nothing is
            // checked until all three are set.
            app->setParameter(kAmplitudeSource, static_cast<float>(r.source));
            app->setParameter(kLimitHf, static_cast<float>(r.hf));
            app->setParameter(kLimitLf, static_cast<float>(r.lf));
            void *i1 = nullptr, *i2 = nullptr, *in = nullptr, *out = nullptr, *sub = nullptr, *ca = nullptr;
            ZK_cmd("ZK_Effect_Oper %o -i1 -i2", app->effects[zk_fx_L(26)], &i1, &i2);
            ZK_cmd("ZK_Effect_Oper %o -i1 -o", app->effects[zk_fx_L(27)], &in, &out);
            ZK_cmd("ZK_Effect_Koef %o -i", app->effects[zk_fx_D(18)], &sub);
            ZK_cmd("ZK_Effect_Dist %o -i", app->effects[zk_fx_L(23)], &ca);
            std::string row = std::to_string(r.lf) + std::to_string(r.hf) + std::to_string(r.source) +
                              (limiterOn ? " on" : " off");
            EXPECT_EQ(name(i1), r.i1) << row;
            EXPECT_EQ(name(i2), r.i2) << row;
            EXPECT_EQ(name(in), r.mul) << row;
            EXPECT_EQ(name(out), r.mul) << row;
            EXPECT_EQ(name(sub), r.sub) << row;
            // The input of L23 depends on the amplitude source alone, not on which bands are
            // limited.
            EXPECT_EQ(name(ca), r.source ? "lim_buffer_ampk_hi" : "lim_buffer_ampk_lo") << row;
            // L28 joins the low and high buffers into lim_buffer. With both bands limited, L27
            // works on lim_buffer itself, so the sum must stay off even while the limiter is on.
            EXPECT_EQ(app->effects[zk_fx_L(28)]->onRequested, r.sum && limiterOn) << row;
        }
    }
}

TEST_F(ApplyTest, SpeakerTypeSetsBandGainsButtonsAndDisplay) {
    app->setParameter(kSpeakerType, 0.4375f);
    // Needed before the buttons and lines are read; the effects already follow setParameter
    // without it.
    app->showChanges();
    ASSERT_EQ(rec(kSpeakerType).i(), 3);
    EXPECT_NEAR(zk_speaker_gain(3, 0), 0.3548, 1e-4);
    // The gain effects sit at every second position: band 0 at S3, band 1 at S5 and so on. Type 3
    // gives band 0 a factor of 0.3548, about -9 dB.
    for (int k = 0; k < zk_speaker_bands; ++k)
        EXPECT_EQ(koefOf(app->effects[zk_fx_S(3 + 2 * k)]), koef(zk_speaker_gain(3, k))) << "band " << k;
    for (int i = 0; i < 8; ++i) {
        // Starts at -1, which is neither on nor off, so a query that writes nothing fails the
        // check.
        float on = -1;
        ZK_cmd("ZK_Wid_Butt %o -val", app->widgets[zk_wid_speaker_first + i], &on);
        EXPECT_EQ(on, i == 3 ? 1.0f : 0.0f) << "button " << i;
    }
    for (int k = 0; k < zk_speaker_bands; ++k) {
        ASSERT_TRUE(app->lines[zk_line_response_first + k].prepared) << "line " << k;
        EXPECT_EQ(app->lines[zk_line_response_first + k].level, (zk_speaker_table[3][16 - k] - 60) / 60.0f);
    }
    // Outside the table the nearest type is used.
    rec(kSpeakerType).setInt(12);
    // setInt skips the host's scaling, so the record really holds 12 here; the effects must then
    // get the gains of type 7, the last one.
    rec(kSpeakerType).notify(app.get());
    EXPECT_EQ(koefOf(app->effects[zk_fx_S(3)]), koef(zk_speaker_gain(7, 0)));
}

TEST_F(ApplyTest, PanAndStereoExtend) {
    // Turns the wanted values into host values: a pan of -0.5 in -1.3 to 1.3 is 0.8 / 2.6, about
    // 0.308, and an extension of 0.3 in 0 to 0.6 is 0.5.
    app->setParameter(kPan, (-0.5f + 1.3f) / 2.6f);
    app->setParameter(kStereoExtend, 0.3f / 0.6f);
    ASSERT_NEAR(rec(kPan).r(), -0.5f, 1e-6);
    ASSERT_NEAR(rec(kStereoExtend).r(), 0.3f, 1e-6);
    // Replaces the scaled values, which may be off by a rounding error, with the exact ones before
    // the gains are compared.
    rec(kPan).setReal(-0.5f);
    rec(kStereoExtend).setReal(0.3f);
    rec(kStereoExtend).notify(app.get());
    const zk_delay_handles& h = app->delays;
    EXPECT_NEAR(gain(static_cast<Tap*>(h.leftDirect)), 1.0, 1e-6);
    EXPECT_NEAR(gain(static_cast<Tap*>(h.leftDelayed)), 0.3, 1e-6);
    // Pan -0.5 leaves the left side at 1 and takes the right to 1 - 0.5 = 0.5. The delayed taps
    // carry the extension with opposite signs: 0.3 on the left, -0.3 * 0.5 = -0.15 on the right.
    EXPECT_NEAR(gain(static_cast<Tap*>(h.rightDirect)), 0.5, 1e-6);
    EXPECT_NEAR(gain(static_cast<Tap*>(h.rightDelayed)), -0.15, 1e-6);
    EXPECT_NEAR(feedback(h.leftFeedbackGroup), -0.15, 1e-6);
    EXPECT_NEAR(feedback(h.rightFeedbackGroup), 0.15, 1e-6);
    EXPECT_FLOAT_EQ(static_cast<Tap*>(h.leftDelayed)->time, 0.008f);
}

TEST_F(ApplyTest, EarlyReflectionsOfTheWorkedExample) {
    for (int n : {kFirstDelaysLength, kFirstDelaysBegin, kTailLevel}) rec(n).setReal(0.5f);
    rec(kRoomAmount).setReal(-12.0f);
    // Comes after all four records are written, so that the taps are worked out from the complete
    // set.
    rec(kRoomAmount).notify(app.get());
    const double dt[11] = {0.055, 0.064, 0.073, 0.076, 0.085, 0.091, 0.094, 0.103, 0.109, 0.118, 0.13};
    const double da[11] = {-0.18839, 0.05966, 0.16955, -0.05338, 0.15071, 0.0471,
                           -0.13187, 0.04082, 0.11303, -0.03454, 0.0942};
    for (int i = 0; i < 11; ++i) {
        auto* t = static_cast<Tap*>(app->delays.reflectionTaps[i]);
        // The tolerances are half a unit of the last digit in the tables: times are listed to a
        // millisecond, gains to five decimals.
        EXPECT_NEAR(t->time, dt[i], 5e-4) << "tap " << i;
        EXPECT_NEAR(gain(t), da[i], 5e-6) << "tap " << i;
    }
    auto* tail = static_cast<Tap*>(app->delays.tailTap);
    EXPECT_NEAR(tail->time, 0.06036, 5e-6);
    EXPECT_NEAR(gain(tail), 0.0942, 5e-5);
    // The gain falls as the delay grows so that every pair fades equally fast: ln(0.97653) /
    // 0.006429 and ln(0.9612) / 0.010714 both come to about -3.69 per second.
    const double g[6] = {0.006429, 0.007714, 0.008143, 0.009429, 0.010286, 0.010714};
    const double k[6] = {0.97653, 0.97191, 0.97037, 0.96577, 0.96272, 0.9612};
    for (int j = 0; j < 6; ++j) {
        std::vector<Tap*> pair = taps(app->effects[zk_fx_R(5 + 2 * j)]);
        std::vector<Tap*> back = taps(app->effects[zk_fx_R(6 + 2 * j)]);
        // The sizes are asserted first because the checks below index into both lists.
        ASSERT_EQ(pair.size(), 2u);
        ASSERT_EQ(back.size(), 1u);
        // Both effects of a pair share one delay, with -k in the first and +k in the second; only
        // the tap at index 1 of the first one moves.
        EXPECT_NEAR(pair[1]->time, g[j], 5e-7) << "pair " << j;
        EXPECT_NEAR(gain(pair[1]), -k[j], 5e-6) << "pair " << j;
        EXPECT_NEAR(back[0]->time, g[j], 5e-7) << "pair " << j;
        EXPECT_NEAR(gain(back[0]), k[j], 5e-6) << "pair " << j;
        EXPECT_EQ(pair[0]->time, 0.0f) << "the direct tap stays";
    }
}

TEST_F(ApplyTest, BandFiltersTakeFrequencyAndInvertedBandwidth) {
    auto q = [&](ZK_Effect* e) {
        float v = -1;
        ZK_cmd("ZK_Effect_Bapass %o -q", e, &v);
        return v;
    };
    auto f = [&](ZK_Effect* e) {
        float v = -1;
        ZK_cmd("ZK_Effect_Bapass %o -f", e, &v);
        return v;
    };
    // A bandwidth of 0.2 must arrive as 0.8. The 0.5 used further down is its own inverse, so this
    // case is the one that shows the inversion.
    rec(kPrefilterBandwidth).setReal(0.2f);
    rec(kPrefilterBandwidth).notify(app.get());
    EXPECT_EQ(q(app->effects[zk_fx_D(3)]), 1.0f - 0.2f);
    rec(kRoomTone).setReal(0.5f);
    rec(kRoomTone).notify(app.get());
    rec(kRoomBandwidth).setReal(0.5f);
    rec(kRoomBandwidth).notify(app.get());
    EXPECT_EQ(f(app->effects[zk_fx_R(17)]), 0.5f);
    EXPECT_EQ(q(app->effects[zk_fx_R(17)]), 0.5f);
    rec(kMiddleFrequency).setReal(600.0f);
    rec(kMiddleWidth).setReal(0.5f);
    rec(kMiddleWidth).notify(app.get());
    EXPECT_EQ(f(app->effects[zk_fx_E(4)]), 600.0f);
    EXPECT_EQ(q(app->effects[zk_fx_E(4)]), 0.5f);
}

TEST_F(ApplyTest, PredelayFollowsTheDetectorAndSurvivesAZeroFrequency) {
    rec(kAmplitudeDetectorFrequency).setReal(30.0f);
    rec(kCompressionPredelay).setReal(1.0f);
    rec(kCompressionPredelay).notify(app.get());
    for (int n : {10, 15, 20}) {
        std::vector<Tap*> t = taps(app->effects[zk_fx_L(n)]);
        ASSERT_EQ(t.size(), 1u);
        // The delay is 1 / (2 * pi * frequency) times the predelay: at 30 Hz about 5.3 ms. The
        // cast comes before the multiplication because the comparison is exact and the rounding
        // has to match.
        EXPECT_EQ(t[0]->time, static_cast<float>(0.15915494309189535 / 30.0f) * 1.0f) << "L" << n;
    }
    // Dividing by this frequency would give an infinite time; the tap has to fall back to 0
    // instead.
    rec(kAmplitudeDetectorFrequency).setReal(0.0f);
    rec(kAmplitudeDetectorFrequency).notify(app.get());
    EXPECT_EQ(taps(app->effects[zk_fx_L(10)])[0]->time, 0.0f);
}

}  // namespace
