// The host's view of the parameters: normalized values both ways, the texts cut to 7 characters,
// switches at the midpoint, reversed ranges and the change mark.
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "ZK/core/interpreter.h"
#include "app_fixture.h"

namespace {

// Checks the mapping between the host's values from 0 to 1 and the records that hold the actual
// settings. Some tests send a value through setParameter, then read the record through rec and the
// host's side through getParameter or the display text. Others write the record directly and call
// notify, the path a pressed button takes. Either way the change mark and the current program must
// agree with the records. The final test looks at the preset bar's widgets, whose change text
// follows only once showChanges has run.
TEST_F(AppTest, IntegerParameterMapsThroughItsWholeRange) {
    // Each value reads back as the middle of its own eighth: 3 gives (3 + 0.5) / 8 = 0.4375. The
    // borders tested belong to the lower value, so 0.5 gives 3 and 0.125 gives 0.
    struct { float x; int32_t native; float back; } cases[] = {
        {1.0f, 7, 0.9375f}, {0.5f, 3, 0.4375f}, {0.125f, 0, 0.0625f}, {0.0f, 0, 0.0625f}};
    for (const auto& c : cases) {
        app->setParameter(kSpeakerType, c.x);
        EXPECT_EQ(rec(kSpeakerType).i(), c.native) << c.x;
        EXPECT_EQ(app->getParameter(kSpeakerType), c.back) << c.x;
    }
    // The middle sent back must land on the same integer, so a host that stores and restores what
    // it read does not shift the type.
    app->setParameter(kSpeakerType, 0.4375f);
    EXPECT_EQ(rec(kSpeakerType).i(), 3);
}

TEST_F(AppTest, SwitchTurnsOnOnlyAboveTheMidpoint) {
    // 0.5 itself is still off and 0.500001 is on, which pins the comparison as strict. The answer
    // back is 0 or 1 and not the value sent: 0.2 reads back as 0.
    struct { int index; float x; int32_t native; const char* text; } cases[] = {
        {kLimiterState, 0.5f, 0, "Off"}, {kLimiterState, 0.500001f, 1, "On"}, {kLimitLf, 0.5f, 0, "No"},
        {kLimitLf, 1.0f, 1, "Yes"}, {kAmplitudeSource, 0.0f, 0, "LF"}, {kAmplitudeSource, 1.0f, 1, "HF"},
        {kReverbState, 0.2f, 0, "Off"}};
    for (const auto& c : cases) {
        app->setParameter(c.index, c.x);
        EXPECT_EQ(rec(c.index).i(), c.native) << c.index << " at " << c.x;
        EXPECT_EQ(rec(c.index).kind, ZK_KIND_SWITCH);
        EXPECT_EQ(display(c.index), c.text) << c.index << " at " << c.x;
        EXPECT_EQ(app->getParameter(c.index), c.native ? 1.0f : 0.0f);
    }
}

TEST_F(AppTest, RealParametersFollowTheirKnobRangeIncludingReversedOnes) {
    struct { int index; float at0, at1; } cases[] = {
        {kMiddleWidth, 0.9f, 0.3f}, {kAttack, 100, 2}, {kRelease, 100, 2}, {kSustain, 0, -55}, {kLimitLevel, 0, -73},
        {kSplitFrequency, 200, 1500}, {kPan, -1.3f, 1.3f}};
    for (const auto& c : cases) {
        for (float x : {0.0f, 0.25f, 1.0f}) {
            app->setParameter(c.index, x);
            // at0 is the value at x = 0 and may be the larger one: for attack at 0.25 this is 100
            // + 0.25 * (2 - 100) = 75.5.
            float want = c.at0 + x * (c.at1 - c.at0);
            EXPECT_EQ(rec(c.index).r(), want) << c.index << " at " << x;
            // Compared with the inverse of the stored value and not with x, as rounding on the way
            // in may keep x from coming back exactly.
            EXPECT_EQ(app->getParameter(c.index), (want - c.at0) / (c.at1 - c.at0));
        }
    }
}

TEST_F(AppTest, HostTextsAreCutToSevenCharacters) {
    // Writing the record directly avoids the rounding of a trip through 0 to 1, so the texts can
    // be compared digit by digit. notify follows, as after a button press.
    auto real = [&](int n, float v) { rec(n).setReal(v), rec(n).notify(app.get()); };
    auto integer = [&](int n, int32_t v) { rec(n).setInt(v), rec(n).notify(app.get()); };
    real(kSplitFrequency, 600.0f);
    real(kSustain, -54.45f);
    real(kLimiterKnee, 0.8f);
    integer(kSpeakerType, 3);
    integer(kLimitLf, 1);
    integer(kAmplitudeSource, 0);
    real(kAmplitudeDetectorOrder, 0.0f);
    integer(kPresetChanged, 0);
    // The limiter's state is not set above; its row relies on the fixture starting with the
    // limiter on. The label " of ful" keeps its leading space, because the cut takes the first 7
    // characters as they are.
    struct { int index; const char* name; const char* display; const char* label; } cases[] = {
        {kLimiterState, "Limiter", "On", "On/Off"}, {kSplitFrequency, "Split f", "600.000", "Hz"},
        {kAmplitudeSource, "AmpSrc", "LF", "LF/HF"}, {kLimitLf, "Limit L", "Yes", "Yes/No"},
        {kSustain, "Sustain", "-54.450", "dB"}, {kLimiterKnee, "LimKnee", "0.80000", " of ful"},
        {kSpeakerType, "SpkType", "3 ", ""}, {kAmplitudeDetectorOrder, "DetOrdr", "0.00000", ""},
        {kPresetChanged, "Changed", "No", "Yes/No"}};
    for (const auto& c : cases) {
        EXPECT_EQ(name(c.index), c.name) << c.index;
        EXPECT_EQ(display(c.index), c.display) << c.index;
        EXPECT_EQ(label(c.index), c.label) << c.index;
    }
    // The buffer is cleared first and always ends with a zero byte.
    char t[8];
    // Filled with x so that a byte left unwritten would show in the comparison of all 8.
    std::memset(t, 'x', sizeof t);
    app->parameterDisplay(kSpeakerType, t);
    EXPECT_EQ(std::memcmp(t, "3 \0\0\0\0\0\0", 8), 0);
    std::memset(t, 'x', sizeof t);
    app->parameterName(99, t);
    EXPECT_EQ(std::memcmp(t, "\0\0\0\0\0\0\0\0", 8), 0);
}

// Hosts that keep settings by name must find 45 different names; a name changes only where cutting
// the full name to 7 characters made two parameters agree.
TEST_F(AppTest, HostNamesAreUniqueAndOnlyTheAmbiguousOnesAreShortened) {
    auto folded = [](std::string t) {
        while (!t.empty() && t.back() == ' ') t.pop_back();
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    auto cut = [](int n, const ZK_Application& a) { return std::string(a.records[n]->name).substr(0, 7); };
    for (int a = 0; a < zk_host_param_count; ++a) {
        EXPECT_LE(name(a).size(), 7u) << a;
        for (int b = a + 1; b < zk_host_param_count; ++b) EXPECT_NE(folded(name(a)), folded(name(b))) << a << " " << b;
        bool ambiguous = false;
        // The clash is looked for among the plain cuts, not among the names the host gets. Where
        // there is none, the host's name has to be the plain cut.
        for (int b = 0; b < zk_host_param_count; ++b) ambiguous |= b != a && folded(cut(a, *app)) == folded(cut(b, *app));
        if (!ambiguous) {
            EXPECT_EQ(name(a), cut(a, *app)) << a;
        }
    }
    struct { int index; const char* host; } shortened[] = {
        {kAmplitudeSource, "AmpSrc"}, {kLimiterKnee, "LimKnee"}, {kLimiterOutput, "LimOut"},
        {kAmplitudeDetectorFrequency, "DetFreq"}, {kAmplitudeDetectorOrder, "DetOrdr"}, {kOutputLevel, "DrvOut"},
        {kPrefilterFrequency, "PreFreq"}, {kPrefilterBandwidth, "PreBand"}, {kLimitLevel, "LimLvl"},
        {kOverdriveKnee, "DrvKnee"}, {kSpeakerType, "SpkType"}, {kFirstDelaysLength, "DlyLen"},
        {kFirstDelaysBegin, "DlyBeg"}, {kSingingRoom, "SingRm"}, {kMainOutput, "MainOut"}, {kPresetName, "Preset"},
        {kPresetChanged, "Changed"}};
    for (const auto& c : shortened) EXPECT_EQ(name(c.index), c.host) << rec(c.index).name;
    // Of each former namesake pair, the one whose full name the cut was keeps it.
    EXPECT_EQ(name(kLimitLf), "Limit L");
    EXPECT_EQ(name(kSpeakerState), "Speaker");
    EXPECT_EQ(name(kSinging), "Singing");
}

TEST_F(AppTest, HostValuesAreHeldToTheNormalizedRangeAndNaNIsIgnored) {
    const float inf = std::numeric_limits<float>::infinity();
    // Out-of-range and infinite values land on the nearer end: 7 for the split frequency is taken
    // as 1 and stores 1500. The expected middle width is written as the sum itself because its
    // float result need not equal 0.3f.
    struct { int index; float x; float stored; } cases[] = {
        {kSplitFrequency, -0.5f, 200.0f}, {kSplitFrequency, 7.0f, 1500.0f}, {kSplitFrequency, inf, 1500.0f},
        {kSplitFrequency, -inf, 200.0f}, {kMiddleWidth, 2.0f, 0.9f + 1.0f * (0.3f - 0.9f)},
        {kMainOutput, -1e30f, -50.0f}, {kSpeakerType, 3.0f, 7.0f}, {kSpeakerType, -1.0f, 0.0f},
        {kLimiterState, 5.0f, 1.0f}};
    for (const auto& c : cases) {
        app->setParameter(c.index, c.x);
        const float stored = rec(c.index).kind == ZK_KIND_REAL ? rec(c.index).r() : static_cast<float>(rec(c.index).i());
        EXPECT_EQ(stored, c.stored) << c.index << " at " << c.x;
        const float x = app->getParameter(c.index);
        EXPECT_TRUE(x >= 0.0f && x <= 1.0f) << c.index << " answers " << x;
    }
    app->setParameter(kSplitFrequency, 0.5f);
    // The load clears the change mark that the line above set; without it the mark could not show
    // whether a NaN counted as a change.
    app->loadProgram();
    const auto before = values();
    for (int n : {1, 30, 0, 43}) app->setParameter(n, std::nanf(""));
    EXPECT_EQ(values(), before);
    EXPECT_EQ(rec(kPresetChanged).i(), 0) << "nothing changed, so nothing is marked";
}

TEST_F(AppTest, ButtonPressWritesTheValueOnlyAndKeepsTheSwitchKind) {
    // What a bound button does when pressed while it shows on.
    ASSERT_EQ(rec(kLimiterState).i(), 1);
    rec(kLimiterState).setInt(0);
    rec(kLimiterState).notify(app.get());
    // The kind decides how the value is read back: a switch at 0 answers 0.0, whereas the speaker
    // type at 0 answers 0.0625.
    EXPECT_EQ(rec(kLimiterState).kind, ZK_KIND_SWITCH);
    EXPECT_EQ(app->getParameter(kLimiterState), 0.0f);
    EXPECT_EQ(display(kLimiterState), "Off");
}

TEST_F(AppTest, ChangeMarkIsSetByEveryChangeAndClearedByAProgramLoad) {
    EXPECT_EQ(rec(kPresetChanged).i(), 0);
    EXPECT_EQ(app->currentProgram, 0);
    app->setParameter(kSplitFrequency, 0.3f);
    EXPECT_EQ(rec(kPresetChanged).i(), 1);
    app->loadProgram();
    EXPECT_EQ(rec(kPresetChanged).i(), 0);
    // A speaker button reaches "Speaker type" through its notify, so it marks a change too.
    app->records[kSpeakerButtonFirst + 3]->notify(app.get());
    EXPECT_EQ(rec(kSpeakerType).i(), 3);
    EXPECT_EQ(rec(kPresetChanged).i(), 1);
}

TEST_F(AppTest, PresetNameFromTheHostMovesTheProgramButNotTheSound) {
    auto before = values();
    app->setParameter(kPresetName, 1.0f);
    EXPECT_EQ(rec(kPresetName).i(), 14);
    EXPECT_EQ(app->currentProgram, 14);
    EXPECT_EQ(rec(kPresetChanged).i(), 0);
    // Only the name's own entry may differ, so it is taken over before the full comparison; 43 is
    // its index.
    before[43] = rec(kPresetName).bits();
    EXPECT_EQ(values(), before);
}

TEST_F(AppTest, IndexesFromOutsideAreBounded) {
    // A host value above 1 gives a program number past the table; it is shown as the last one.
    app->setParameter(kPresetName, 3.0f);
    EXPECT_EQ(app->currentProgram, 14);
    // Written past the host's mapping, so notify itself has to bound the number.
    rec(kPresetName).setInt(-7);
    rec(kPresetName).notify(app.get());
    EXPECT_EQ(app->currentProgram, 0);
    for (int32_t t : {-1, 8, 1000, INT32_MIN}) {
        rec(kSpeakerType).setInt(t);
        rec(kSpeakerType).notify(app.get());  // must not read past the speaker table
    }
    app->setParameter(kSpeakerType, std::nanf(""));
    app->setParameter(kSplitFrequency, std::nanf(""));
    EXPECT_FALSE(std::isnan(rec(kSplitFrequency).r()));
    app->setParameter(-1, 0.5f);
    app->setParameter(zk_host_param_count, 0.5f);
    EXPECT_EQ(app->getParameter(zk_host_param_count), 0.0f);
}

}  // namespace

namespace {

std::string widget_text(ZK_Wid* w) {
    const char* t = nullptr;
    ZK_cmd("ZK_Wid_Text %o -text", w, &t);
    return t ? t : "(none)";
}

int32_t widget_enabled(ZK_Wid* w) {
    // Starts at -1 so that a command that writes nothing is not taken for 0 or 1.
    int32_t e = -1;
    ZK_cmd("ZK_Wid %o -enabled", w, &e);
    return e;
}

TEST_F(AppTest, PresetBarShowsProgramAndChangeState) {
    EXPECT_EQ(widget_text(app->widgets[zk_wid_preset_name]), "Clean");
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "original");
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_last]), 0);
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_next]), 1);
    app->setParameter(kLimiterOutput, 0.1f);
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "original") << "shown by the editor's side only";
    app->showChanges();
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "changed");
    // loadProgram fills the records from this number and showChanges then brings them to the bar,
    // so the three steps have to come in this order.
    app->currentProgram = 14;
    app->loadProgram();
    app->showChanges();
    EXPECT_EQ(widget_text(app->widgets[zk_wid_preset_name]), "Soft assymetric");
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "original");
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_last]), 1);
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_next]), 0);
    // The parameter's own widget follows the record whatever changed it.
    float shown = 0;
    app->setParameter(kSplitFrequency, 1.0f);
    app->showChanges();
    ZK_cmd("ZK_Wid_Knob %o -val", app->widgets[zk_record_widget[kSplitFrequency]], &shown);
    EXPECT_EQ(shown, 1500.0f);
}

}  // namespace
