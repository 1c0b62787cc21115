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

TEST_F(AppTest, IntegerParameterMapsThroughItsWholeRange) {
    struct { float x; int32_t native; float back; } cases[] = {
        {1.0f, 7, 0.9375f}, {0.5f, 3, 0.4375f}, {0.125f, 0, 0.0625f}, {0.0f, 0, 0.0625f}};
    for (const auto& c : cases) {
        app->setParameter(30, c.x);
        EXPECT_EQ(rec(30).i(), c.native) << c.x;
        EXPECT_EQ(app->getParameter(30), c.back) << c.x;
    }
    app->setParameter(30, 0.4375f);
    EXPECT_EQ(rec(30).i(), 3);
}

TEST_F(AppTest, SwitchTurnsOnOnlyAboveTheMidpoint) {
    struct { int index; float x; int32_t native; const char* text; } cases[] = {
        {0, 0.5f, 0, "Off"}, {0, 0.500001f, 1, "On"}, {4, 0.5f, 0, "No"}, {4, 1.0f, 1, "Yes"},
        {3, 0.0f, 0, "LF"},  {3, 1.0f, 1, "HF"},       {31, 0.2f, 0, "Off"}};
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
        {28, 0.9f, 0.3f}, {9, 100, 2}, {10, 100, 2}, {6, 0, -55}, {19, 0, -73}, {1, 200, 1500}, {40, -1.3f, 1.3f}};
    for (const auto& c : cases) {
        for (float x : {0.0f, 0.25f, 1.0f}) {
            app->setParameter(c.index, x);
            float want = c.at0 + x * (c.at1 - c.at0);
            EXPECT_EQ(rec(c.index).r(), want) << c.index << " at " << x;
            EXPECT_EQ(app->getParameter(c.index), (want - c.at0) / (c.at1 - c.at0));
        }
    }
}

TEST_F(AppTest, HostTextsAreCutToSevenCharacters) {
    auto real = [&](int n, float v) { rec(n).setReal(v), rec(n).notify(app.get()); };
    auto integer = [&](int n, int32_t v) { rec(n).setInt(v), rec(n).notify(app.get()); };
    real(1, 600.0f);
    real(6, -54.45f);
    real(7, 0.8f);
    integer(30, 3);
    integer(4, 1);
    integer(3, 0);
    real(12, 0.0f);
    integer(44, 0);
    struct { int index; const char* name; const char* display; const char* label; } cases[] = {
        {0, "Limiter", "On", "On/Off"},   {1, "Split f", "600.000", "Hz"}, {3, "AmpSrc", "LF", "LF/HF"},
        {4, "Limit L", "Yes", "Yes/No"},  {6, "Sustain", "-54.450", "dB"}, {7, "LimKnee", "0.80000", " of ful"},
        {30, "SpkType", "3 ", ""},         {12, "DetOrdr", "0.00000", ""},  {44, "Changed", "No", "Yes/No"}};
    for (const auto& c : cases) {
        EXPECT_EQ(name(c.index), c.name) << c.index;
        EXPECT_EQ(display(c.index), c.display) << c.index;
        EXPECT_EQ(label(c.index), c.label) << c.index;
    }
    // The buffer is cleared first and always ends with a zero byte.
    char t[8];
    std::memset(t, 'x', sizeof t);
    app->parameterDisplay(30, t);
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
        for (int b = 0; b < zk_host_param_count; ++b) ambiguous |= b != a && folded(cut(a, *app)) == folded(cut(b, *app));
        if (!ambiguous) {
            EXPECT_EQ(name(a), cut(a, *app)) << a;
        }
    }
    struct { int index; const char* host; } shortened[] = {
        {3, "AmpSrc"},   {7, "LimKnee"},  {8, "LimOut"},  {11, "DetFreq"}, {12, "DetOrdr"}, {16, "DrvOut"},
        {17, "PreFreq"}, {18, "PreBand"}, {19, "LimLvl"}, {22, "DrvKnee"}, {30, "SpkType"}, {32, "DlyLen"},
        {33, "DlyBeg"},  {38, "SingRm"},  {42, "MainOut"}, {43, "Preset"}, {44, "Changed"}};
    for (const auto& c : shortened) EXPECT_EQ(name(c.index), c.host) << rec(c.index).name;
    // Of each former namesake pair, the one whose full name the cut was keeps it.
    EXPECT_EQ(name(4), "Limit L");
    EXPECT_EQ(name(29), "Speaker");
    EXPECT_EQ(name(39), "Singing");
}

TEST_F(AppTest, HostValuesAreHeldToTheNormalizedRangeAndNaNIsIgnored) {
    const float inf = std::numeric_limits<float>::infinity();
    struct { int index; float x; float stored; } cases[] = {
        {1, -0.5f, 200.0f}, {1, 7.0f, 1500.0f}, {1, inf, 1500.0f}, {1, -inf, 200.0f},
        {28, 2.0f, 0.9f + 1.0f * (0.3f - 0.9f)}, {42, -1e30f, -50.0f}, {30, 3.0f, 7.0f}, {30, -1.0f, 0.0f}, {0, 5.0f, 1.0f}};
    for (const auto& c : cases) {
        app->setParameter(c.index, c.x);
        const float stored = rec(c.index).kind == ZK_KIND_REAL ? rec(c.index).r() : static_cast<float>(rec(c.index).i());
        EXPECT_EQ(stored, c.stored) << c.index << " at " << c.x;
        const float x = app->getParameter(c.index);
        EXPECT_TRUE(x >= 0.0f && x <= 1.0f) << c.index << " answers " << x;
    }
    app->setParameter(1, 0.5f);
    app->loadProgram();
    const auto before = values();
    for (int n : {1, 30, 0, 43}) app->setParameter(n, std::nanf(""));
    EXPECT_EQ(values(), before);
    EXPECT_EQ(rec(44).i(), 0) << "nothing changed, so nothing is marked";
}

TEST_F(AppTest, ButtonPressWritesTheValueOnlyAndKeepsTheSwitchKind) {
    // What a bound button does when pressed while it shows on.
    ASSERT_EQ(rec(0).i(), 1);
    rec(0).setInt(0);
    rec(0).notify(app.get());
    EXPECT_EQ(rec(0).kind, ZK_KIND_SWITCH);
    EXPECT_EQ(app->getParameter(0), 0.0f);
    EXPECT_EQ(display(0), "Off");
}

TEST_F(AppTest, ChangeMarkIsSetByEveryChangeAndClearedByAProgramLoad) {
    EXPECT_EQ(rec(44).i(), 0);
    EXPECT_EQ(app->currentProgram, 0);
    app->setParameter(1, 0.3f);
    EXPECT_EQ(rec(44).i(), 1);
    app->loadProgram();
    EXPECT_EQ(rec(44).i(), 0);
    // A speaker button reaches "Speaker type" through its notify, so it marks a change too.
    app->records[48]->notify(app.get());
    EXPECT_EQ(rec(30).i(), 3);
    EXPECT_EQ(rec(44).i(), 1);
}

TEST_F(AppTest, PresetNameFromTheHostMovesTheProgramButNotTheSound) {
    auto before = values();
    app->setParameter(43, 1.0f);
    EXPECT_EQ(rec(43).i(), 14);
    EXPECT_EQ(app->currentProgram, 14);
    EXPECT_EQ(rec(44).i(), 0);
    before[43] = rec(43).bits();
    EXPECT_EQ(values(), before);
}

TEST_F(AppTest, IndexesFromOutsideAreBounded) {
    // A host value above 1 gives a program number past the table; it is shown as the last one.
    app->setParameter(43, 3.0f);
    EXPECT_EQ(app->currentProgram, 14);
    rec(43).setInt(-7);
    rec(43).notify(app.get());
    EXPECT_EQ(app->currentProgram, 0);
    for (int32_t t : {-1, 8, 1000, INT32_MIN}) {
        rec(30).setInt(t);
        rec(30).notify(app.get());  // must not read past the speaker table
    }
    app->setParameter(30, std::nanf(""));
    app->setParameter(1, std::nanf(""));
    EXPECT_FALSE(std::isnan(rec(1).r()));
    app->setParameter(-1, 0.5f);
    app->setParameter(45, 0.5f);
    EXPECT_EQ(app->getParameter(45), 0.0f);
}

}  // namespace

namespace {

std::string widget_text(ZK_Wid* w) {
    const char* t = nullptr;
    ZK_cmd("ZK_Wid_Text %o -text", w, &t);
    return t ? t : "(none)";
}

int32_t widget_enabled(ZK_Wid* w) {
    int32_t e = -1;
    ZK_cmd("ZK_Wid %o -enabled", w, &e);
    return e;
}

TEST_F(AppTest, PresetBarShowsProgramAndChangeState) {
    EXPECT_EQ(widget_text(app->widgets[zk_wid_preset_name]), "Clean");
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "original");
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_last]), 0);
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_next]), 1);
    app->setParameter(8, 0.1f);
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "original") << "shown by the editor's side only";
    app->showChanges();
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "changed");
    app->currentProgram = 14;
    app->loadProgram();
    app->showChanges();
    EXPECT_EQ(widget_text(app->widgets[zk_wid_preset_name]), "Soft assymetric");
    EXPECT_EQ(widget_text(app->widgets[zk_wid_change_state]), "original");
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_last]), 1);
    EXPECT_EQ(widget_enabled(app->widgets[zk_wid_next]), 0);
    // The parameter's own widget follows the record whatever changed it.
    float shown = 0;
    app->setParameter(1, 1.0f);
    app->showChanges();
    ZK_cmd("ZK_Wid_Knob %o -val", app->widgets[zk_record_widget[1]], &shown);
    EXPECT_EQ(shown, 1500.0f);
}

}  // namespace
