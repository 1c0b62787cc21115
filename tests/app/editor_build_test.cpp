// The editor as the application builds it: every widget of the right class with the right creation
// text, rectangle, picture, range and binding; the palette lines; the section switches acting on
// exactly the widgets of their section.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_butt.h"
#include "ZK/gui/wid_knob.h"
#include "ZK/gui/wid_pal.h"
#include "ZK/gui/wid_text_base.h"
#include "app/app_fixture.h"
#include "app/layout_expected.h"

namespace {

using EditorBuild = AppTest;

const int32_t section_states[] = {kLimiterState, kOverdriveState, kEqualizerState, kSpeakerState, kReverbState};

// The preset bar's step buttons follow the program position, not a section.
bool follows_program(int32_t i) { return i == zk_wid_last || i == zk_wid_next; }

TEST_F(EditorBuild, EveryWidgetIsBuiltAsTheLayoutSays) {
    std::vector<layout_test::row> rows = layout_test::expected_rows();
    for (int32_t i = 0; i < zk_widget_count; ++i) {
        const layout_test::row& want = rows[static_cast<size_t>(i)];
        SCOPED_TRACE("attach position " + std::to_string(i) + ": " + zk_layout[i].command);
        ZK_Wid* w = app->widgets[i];
        ASSERT_NE(w, nullptr);
        const ZK_class_entry* cls = zk_find_class(want.cls.c_str());
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(w->optionTable, cls->options);
        EXPECT_EQ(w->creationText, zk_layout[i].command);
        EXPECT_EQ(w->left, want.l);
        EXPECT_EQ(w->top, want.t);
        EXPECT_EQ(w->width, want.w);
        EXPECT_EQ(w->height, want.h);

        if (!want.res.empty()) {
            const char* res = nullptr;
            std::string query = want.cls + " %o -res";
            ZK_cmd(query.c_str(), static_cast<void*>(w), &res);
            ASSERT_NE(res, nullptr);
            EXPECT_EQ(std::string(res), want.res);
        }
        if (auto* b = dynamic_cast<ZK_Wid_Butt*>(w)) {
            EXPECT_EQ(b->var, &app->records[want.record]->input);
            EXPECT_EQ(b->dat, app.get());
        }
        if (auto* k = dynamic_cast<ZK_Wid_Knob*>(w)) {
            EXPECT_EQ(k->var, &app->records[want.record]->input);
            EXPECT_EQ(k->dat, app.get());
            EXPECT_FLOAT_EQ(k->minimum, want.mn);
            EXPECT_FLOAT_EQ(k->maximum, want.mx);
        }
        if (want.text && i != zk_wid_preset_name && i != zk_wid_change_state) {
            auto* t = dynamic_cast<ZK_Wid_Text_Base*>(w);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text, want.text);
        }
    }
    // init has shown program 0 in the preset bar, replacing the texts the widgets were created with.
    EXPECT_EQ(static_cast<ZK_Wid_Text_Base*>(app->widgets[zk_wid_preset_name])->text, "Clean");
    EXPECT_EQ(static_cast<ZK_Wid_Text_Base*>(app->widgets[zk_wid_change_state])->text, "original");
}

TEST_F(EditorBuild, MetersAndTheResponseDisplayOwnTheirPaletteLines) {
    struct meter_line {
        int32_t first, last;
    };
    const meter_line ab[2] = {{1, 8}, {17, 24}};
    for (int32_t n = 0; n < 8; ++n) {
        SCOPED_TRACE("meter line " + std::to_string(n));
        const ZK_Wid_Pal_Line& l = app->lines[n];
        EXPECT_EQ(static_cast<uint32_t>(l.key), 0x000000FFu);
        EXPECT_EQ(l.channel, 2);
        EXPECT_EQ(static_cast<uint32_t>(l.background), 0x00606060u);
        EXPECT_EQ(static_cast<uint32_t>(l.foreground), 0xFFC0E0FFu);
        EXPECT_EQ(static_cast<uint32_t>(l.high), 0xFFFF4040u);
        EXPECT_FLOAT_EQ(l.threshold, 0.875f);
        EXPECT_EQ(l.first, ab[n % 2].first);
        EXPECT_EQ(l.last, ab[n % 2].last);
        EXPECT_TRUE(l.prepared);  // "-level 0" drew it once
        EXPECT_EQ(l.level, 0.0f);
    }
    for (int32_t k = 0; k < zk_response_bands; ++k) {
        SCOPED_TRACE("response line " + std::to_string(k));
        const ZK_Wid_Pal_Line& l = app->lines[zk_line_response_first + k];
        EXPECT_EQ(l.key, k);
        EXPECT_EQ(l.channel, 2);
        EXPECT_EQ(static_cast<uint32_t>(l.background), 0xFF000000u);
        EXPECT_EQ(static_cast<uint32_t>(l.foreground), 0xFFC0E0FFu);
        EXPECT_EQ(static_cast<uint32_t>(l.high), 0xFFC58FADu);
        EXPECT_FLOAT_EQ(l.threshold, 1.0f);
        EXPECT_EQ(l.first, 0);
        EXPECT_EQ(l.last, 9);
    }
    // The meters were the last to select their lines B; the display its line for the top band or
    // whichever line the speaker type drew last.
    for (int32_t m = 0; m < 4; ++m)
        EXPECT_EQ(static_cast<ZK_Wid_Pal*>(app->widgets[zk_wid_meter[m]])->line, &app->lines[2 * m + 1]);
    EXPECT_NE(static_cast<ZK_Wid_Pal*>(app->widgets[zk_wid_response])->line, nullptr);
}

TEST_F(EditorBuild, EachSectionSwitchDisablesExactlyItsOwnWidgets) {
    for (int32_t p : section_states) app->setParameter(p, 1.0f);
    app->showChanges();
    for (int32_t i = 0; i < zk_widget_count; ++i) {
        if (follows_program(i)) continue;
        EXPECT_EQ(app->widgets[i]->enabled.load(), 1) << i;
    }
    for (int32_t p : section_states) {
        SCOPED_TRACE("state parameter " + std::to_string(p));
        app->setParameter(p, 0.0f);
        app->showChanges();
        for (int32_t i = 0; i < zk_widget_count; ++i) {
            if (follows_program(i)) continue;
            EXPECT_EQ(app->widgets[i]->enabled.load(), zk_layout[i].switchedBy == p ? 0 : 1) << i;
        }
        app->setParameter(p, 1.0f);
    }
    // Spot checks: the limiter's state button and title stay usable while it is off; so do the
    // output stage and the output meter while the reverb is off.
    app->setParameter(kLimiterState, 0.0f);
    app->setParameter(kReverbState, 0.0f);
    app->showChanges();
    for (int32_t i : {36, 37, 109, 110, 111, 112, 129, 130, 131, 132}) EXPECT_EQ(app->widgets[i]->enabled.load(), 1) << i;
    for (int32_t i : {38, 49, 70, 113, 125, 128}) EXPECT_EQ(app->widgets[i]->enabled.load(), 0) << i;
}

}  // namespace
