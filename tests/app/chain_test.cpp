// The built chain against the product's tables: the effects' order, classes and creation commands,
// their buffers, the buffers' names and lengths, the clock broadcast and what each section switch
// turns off.
#include <set>
#include <string>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"
#include "app_fixture.h"
#include "chain_expected.h"

namespace {

using chain_test::expected_effects;

// Compares the chain that the application builds with written-out tables: effects against
// expected_effects, buffers against their names, lengths and creation texts. An effect's index in
// app->effects is also its place in the pipe's run order and in the expected table, so one number
// serves all three, and find turns a label such as "L28" into it. The remaining tests change the
// clock or a section switch and then go over the effects or widgets, checking those that must stay
// as they were along with those that must change.
class ChainTest : public AppTest {
protected:
    // An unknown label records a failure but still returns a valid index, so the calling test goes
    // on with effect 0 and its later messages may be misleading.
    int find(const std::string& label) const {
        for (int n = 0; n < zk_effect_count; ++n)
            if (label == expected_effects[n].label) return n;
        ADD_FAILURE() << label;
        return 0;
    }
    std::string bufferName(void* b) const { return b ? static_cast<ZK_Buffer*>(b)->name() : "(none)"; }
};

TEST_F(ChainTest, EffectsRunInCreationOrderWithTheirCommands) {
    // Stops the build when an effect is added without its row in the table, which the loops below
    // index by effect number.
    static_assert(sizeof expected_effects / sizeof expected_effects[0] == zk_effect_count);
    ASSERT_EQ(app->pipe->effects.count, zk_effect_count);
    int n = 0;
    // Walks the pipe's own list rather than app->effects, since the list is what gives the order;
    // the array is then compared with it entry by entry.
    for (ZK_Effect* e : app->pipe->effects.owners<ZK_Effect>()) {
        ASSERT_LT(n, zk_effect_count);
        const auto& want = expected_effects[n];
        EXPECT_EQ(e, app->effects[n]) << want.label;
        EXPECT_STREQ(e->creationText, want.command) << want.label;
        // The class name is the command up to its first space. Objects of one class share its
        // option table, so comparing the table pointers below checks the class.
        std::string cls(want.command, std::string(want.command).find(' '));
        const ZK_class_entry* entry = zk_find_class(cls.c_str());
        ASSERT_NE(entry, nullptr) << cls;
        EXPECT_EQ(e->optionTable, entry->options) << want.label;
        ++n;
    }
}

TEST_F(ChainTest, EffectsReadAndWriteTheirBuffers) {
    // The sections hand the signal on through shared buffers: D1 reads lim_buffer, E1 dis_buffer,
    // S1 eqo_buffer and R1 spk_buffer. Rows with equal names work in place. These are the
    // connections right after init; parameters may redirect some of the limiter's later.
    struct { const char* label; const char* in; const char* out; } cases[] = {
        {"L1", "buf_i", "lim_buffer"},          {"L2", "buf_i", "lim_buffer"},
        {"L3", "lim_buffer", "lim_buffer_amp"}, {"L4", "lim_buffer_abs", "lim_buffer_abs"},
        {"L5", "lim_buffer_abs", "lim_buffer_amp"}, {"L6", "lim_buffer_amp", "lim_buffer_amp"},
        {"L7", "lim_buffer", "lim_buffer_lo"},  {"L8", "lim_buffer", "lim_buffer_hi"},
        {"L9", "lim_buffer_lo", "lim_buffer_hi"}, {"L11", "lim_buffer_lo", "lim_buffer_amp_lo"},
        {"L13", "lim_buffer_abs_lo", "lim_buffer_amp_lo"}, {"L16", "lim_buffer_hi", "lim_buffer_amp_hi"},
        {"L18", "lim_buffer_abs_hi", "lim_buffer_amp_hi"}, {"L19", "lim_buffer_amp_hi", "lim_buffer_amp_hi"},
        {"L21", "lim_buffer_amp_lo", "lim_buffer_ampk_lo"}, {"L22", "lim_buffer_amp_hi", "lim_buffer_ampk_hi"},
        {"L24", "lim_buffer_ca", "lim_buffer_ca"}, {"L25", "lim_buffer_ca", "lim_buffer_ca"},
        {"L29", "lim_buffer", "lim_buffer"},    {"L30", "lim_buffer", "lim_buffer_amp_o"},
        {"D1", "lim_buffer", "dis_buffer"},     {"D2", "dis_buffer", "dis_buffer_amp"},
        {"D3", "dis_buffer", "dis_buffer1"},    {"D4", "dis_buffer1", "dis_buffer"},
        {"D5", "dis_buffer1", "dis_buffer"},    {"D6", "dis_buffer", "dis_buffer"},
        {"D7", "dis_buffer", "buf_dist_over"},  {"D8", "buf_dist_over", "buf_dist_over"},
        {"D10", "buf_dist_over", "buf_dist_over"}, {"D11", "buf_dist_over", "buf_dist_over1"},
        {"D12", "buf_dist_over", "buf_dist_over1"}, {"D13", "buf_dist_over1", "dis_buffer1"},
        {"D14", "dis_buffer1", "dis_buffer_preeq"}, {"D15", "dis_buffer_preeq", "dis_buffer"},
        {"D16", "dis_buffer1", "dis_buffer_preeq"}, {"D17", "dis_buffer_preeq", "dis_buffer"},
        {"D19", "dis_buffer", "dis_buffer_amp_o"}, {"D20", "dis_buffer", "dis_buffer"},
        {"E1", "dis_buffer", "eqo_buffer"},     {"E2", "eqo_buffer", "eqo_buffer1"},
        {"E3", "eqo_buffer1", "eqo_buffer"},    {"E6", "eqo_buffer", "eqo_buffer1"},
        {"S1", "eqo_buffer", "spk_buffer"},     {"S2", "spk_buffer", "spk_b1"},
        {"S35", "spk_b1", "spk_b2"},            {"S36", "spk_b2", "spk_buffer"},
        {"R1", "spk_buffer", "spk_buffer"},     {"R2", "spk_buffer", "buf_rev"},
        {"R3", "spk_buffer", "buf_rev"},        {"R17", "rev_buffer_first", "rev_buffer_first"},
        {"O5", "buf_l", "buf_l_amp"},           {"O6", "buf_r", "buf_r_amp"},
    };
    for (const auto& c : cases) {
        void* in = nullptr;
        void* out = nullptr;
        // The command begins with the object instead of a class name, so one query serves effects
        // of different classes. A pointer left null shows up as "(none)".
        ZK_cmd("%o -i -o", app->effects[find(c.label)], &in, &out);
        EXPECT_EQ(bufferName(in), c.in) << c.label;
        EXPECT_EQ(bufferName(out), c.out) << c.label;
    }
    void *i1 = nullptr, *i2 = nullptr, *o = nullptr;
    // L28 has two inputs under other option names, so it cannot go through the loop above.
    ZK_cmd("%o -i1 -i2 -o", app->effects[find("L28")], &i1, &i2, &o);
    EXPECT_EQ(bufferName(i1) + " " + bufferName(i2) + " " + bufferName(o), "lim_buffer_lo lim_buffer_hi lim_buffer");
}

TEST_F(ChainTest, BuffersHaveTheirNamesAndLengths) {
    // In the order of the buffer numbers: the index here is the index into app->buffers.
    const char* names[] = {
        "buf_i", "lim_buffer", "lim_buffer_amp", "lim_buffer_abs", "lim_buffer_lo", "lim_buffer_hi",
        "lim_buffer_amp_lo", "lim_buffer_abs_lo", "lim_buffer_amp_hi", "lim_buffer_abs_hi", "lim_buffer_ampk_lo",
        "lim_buffer_ampk_hi", "lim_buffer_ca", "lim_buffer_div", "lim_buffer_amp_o", "dis_buffer", "dis_buffer1",
        "dis_buffer_amp", "buf_dist_over", "buf_dist_over1", "dis_buffer_preeq", "dis_buffer_amp_o", "eqo_buffer",
        "eqo_buffer1", "spk_buffer", "spk_b1", "spk_b2", "buf_rev", "rev_buffer_first", "rev_buffer_tail",
        "rev_buffer_pair", "buf_l", "buf_r", "buf_l_amp", "buf_r_amp"};
    static_assert(sizeof names / sizeof names[0] == zk_buffer_count);
    EXPECT_EQ(app->pipe->buffers.count, zk_buffer_count);
    for (int b = 0; b < zk_buffer_count; ++b) {
        ZK_Buffer* buf = app->buffers[b];
        ASSERT_NE(buf, nullptr);
        EXPECT_STREQ(buf->name(), names[b]);
        // Only these two hold the eightfold oversampled signal: 8 * 512 = 4096 samples.
        bool over = b == zk_buf_dist_over || b == zk_buf_dist_over1;
        EXPECT_EQ(buf->effectiveLength(), over ? 4096 : 512) << names[b];
        EXPECT_EQ(buf->capacity, over ? 4096 : 512) << names[b];
        // The stored text is the command as written, with %o not filled in. The high band's buffer
        // is the one made with a limit.
        const char* made = b == zk_buf_lim_hi ? "ZK_Buffer -t %o -limit 0x7FFFFF00"
                           : over             ? "ZK_Buffer -t %o -l 4096"
                                              : "ZK_Buffer -t %o";
        EXPECT_STREQ(buf->creationText, made) << names[b];
    }
}

TEST_F(ChainTest, ClockReachesEveryEffectAndEightTimesThePairAfterTheOversampler) {
    app->setClock(48000);
    EXPECT_EQ(app->clock, 48000);
    for (int n = 0; n < zk_effect_count; ++n) {
        // D11 and D12 run on the oversampled signal, so they get 8 * 48000 = 384000. Other effects
        // that touch those buffers, such as D8 and D10, are still expected at the plain clock.
        bool over = n == zk_fx_D(11) || n == zk_fx_D(12);
        EXPECT_EQ(app->effects[n]->clock, over ? 384000 : 48000) << expected_effects[n].label;
    }
}

TEST_F(ChainTest, SectionSwitchesTurnOffTheirEffectsOnly) {
    // The loops below fill these sets by position, so the order of the rows matters. The first
    // effects of each section, such as L1, L2, D1 and S1, are in no set because they stay on.
    struct { int param; std::set<std::string> off; } cases[] = {
        {kLimiterState, {}}, {kOverdriveState, {}}, {kEqualizerState, {"E2", "E3", "E4", "E5", "E6", "E7"}},
        {kSpeakerState, {}}, {kReverbState, {"O4"}}};
    for (int n = 3; n <= 30; ++n) cases[0].off.insert("L" + std::to_string(n));
    // D18 goes with the limiter despite its label, which is why the overdrive's set jumps from D17
    // to D19.
    cases[0].off.insert("D18");
    for (int n = 2; n <= 17; ++n) cases[1].off.insert("D" + std::to_string(n));
    cases[1].off.insert("D19");
    for (int n = 2; n <= 36; ++n) cases[3].off.insert("S" + std::to_string(n));
    for (int n = 3; n <= 17; ++n) cases[4].off.insert("R" + std::to_string(n));
    for (const auto& c : cases) {
        // Each case starts with everything on, so that only its own switch can explain an effect
        // that is off. L28 counts as on in the other cases, which relies on the initial program
        // limiting the bands separately.
        for (int s : {kLimiterState, kOverdriveState, kEqualizerState, kSpeakerState, kReverbState})
            app->setParameter(s, 1.0f);
        // Keeps R3 on, as it also depends on this parameter and not just on the reverb switch.
        app->setParameter(kSingingRoom, 1.0f);
        app->setParameter(c.param, 0.0f);
        for (int n = 0; n < zk_effect_count; ++n) {
            const char* label = expected_effects[n].label;
            EXPECT_EQ(app->effects[n]->onRequested, c.off.count(label) == 0) << "state " << c.param << ": " << label;
        }
    }
    // Switching the reverb on also switches the shifter on, whatever "Singing room" says.
    app->setParameter(kSingingRoom, 0.0f);
    EXPECT_FALSE(app->effects[zk_fx_R(3)]->onRequested);
    app->setParameter(kReverbState, 0.0f);
    // "Singing room" is still 0 here, so it is the reverb switch alone that brings R3 back.
    app->setParameter(kReverbState, 1.0f);
    EXPECT_TRUE(app->effects[zk_fx_R(3)]->onRequested);
}

TEST_F(ChainTest, SectionSwitchesDisableTheirWidgets) {
    // The -1 is neither enabled nor disabled, so a query without an answer fails whichever state
    // is expected.
    auto enabled = [&](int slot) {
        int32_t e = -1;
        ZK_cmd("ZK_Wid %o -enabled", app->widgets[slot], &e);
        return e;
    };
    app->setParameter(kLimiterState, 0.0f);
    app->setParameter(kReverbState, 0.0f);
    // The widgets are brought up to date here, not by setParameter, so one call covers both
    // switches.
    app->showChanges();
    // The limiter's own button and title must stay usable, or it could not be switched on again
    // from the editor.
    EXPECT_EQ(enabled(36), 1);
    EXPECT_EQ(enabled(37), 1);
    for (int slot = 38; slot <= 70; ++slot) EXPECT_EQ(enabled(slot), 0) << slot;
    // These slots lie on both sides of the reverb's range 113 to 128, so a range that is one too
    // wide at either end is caught.
    for (int slot : {109, 110, 111, 112, 129, 130, 131, 132}) EXPECT_EQ(enabled(slot), 1) << slot;
    for (int slot = 113; slot <= 128; ++slot) EXPECT_EQ(enabled(slot), 0) << slot;
    // The reverb stays off, so this shows the limiter's widgets coming back on their own.
    app->setParameter(kLimiterState, 1.0f);
    app->showChanges();
    for (int slot = 38; slot <= 70; ++slot) EXPECT_EQ(enabled(slot), 1) << slot;
}

}  // namespace

namespace {

TEST_F(ChainTest, SpeakerBandsRunDownFrom8400HzWithTypeZeroGains) {
    // Each centre is the one before divided by 1.414, about half an octave down: 8400 / 1.414 =
    // 5940.6, and after sixteen steps 32.9.
    const double centres[17] = {8400,  5940.6, 4201.3, 2971.2, 2101.3, 1486.0, 1051.0, 743.2, 525.6,
                                371.7, 262.9,  185.9,  131.5,  93.0,   65.8,   46.5,   32.9};
    for (int k = 0; k < 17; ++k) {
        float f = 0, q = 0;
        // Filter and gain alternate along the chain: band 0 is S2 and S3, band 16 is S34 and S35.
        ZK_cmd("ZK_Effect_Bapass %o -f -q", app->effects[zk_fx_S(2 + 2 * k)], &f, &q);
        EXPECT_NEAR(f, centres[k], 0.05) << "band " << k;
        EXPECT_FLOAT_EQ(q, 0.84f) << "band " << k;
        // The bands are summed in one buffer. Band 0 overwrites it and the others add, so the sum
        // starts afresh in each pass; if band 0 added as well, the old contents would stay in.
        EXPECT_EQ(app->effects[zk_fx_S(3 + 2 * k)]->mode, k == 0 ? ZK_MODE_SET : ZK_MODE_ADD) << "band " << k;
    }
}

}  // namespace
