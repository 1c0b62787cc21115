// The editor layout table against the layout as drawn up for the product: every widget's class,
// place, size, picture, range and binding, the frames of the six panels and the section switches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/editor_layout.h"
#include "app/layout_expected.h"

namespace {

using layout_test::expected_rows;
using layout_test::picture_size;
using layout_test::row;

// A creation command with its values filled in, split into the class and its options.
struct parsed {
    std::string cls;
    std::map<std::string, std::string> options;
    std::vector<std::string> order;  // option names as they stand
};

parsed parse(const zk_layout_entry& e) {
    parsed p;
    std::vector<std::string> tokens;
    int value = 0;
    const char* c = e.command;
    while (*c) {
        while (*c == ' ') ++c;
        const char* s = c;
        while (*c && *c != ' ') ++c;
        std::string t(s, c);
        if (t == "%i") t = std::to_string(e.values[value++]);
        else if (t == "%s") t = e.text;
        if (!t.empty()) tokens.push_back(t);
    }
    p.cls = tokens.at(0);
    for (size_t k = 1; k < tokens.size(); k += 2) {
        std::string name = tokens[k].substr(1);
        p.options[name] = k + 1 < tokens.size() ? tokens[k + 1] : "";
        p.order.push_back(name);
    }
    return p;
}

int number(const parsed& p, const char* name, int fallback) {
    auto it = p.options.find(name);
    return it == p.options.end() ? fallback : std::atoi(it->second.c_str());
}

TEST(EditorLayout, EveryWidgetHasTheClassPlaceSizeAndBindingOfTheLayout) {
    std::vector<row> rows = expected_rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(zk_widget_count));
    for (int32_t i = 0; i < zk_widget_count; ++i) {
        SCOPED_TRACE("attach position " + std::to_string(i) + ": " + zk_layout[i].command);
        const row& want = rows[static_cast<size_t>(i)];
        ASSERT_EQ(want.position, i);
        parsed p = parse(zk_layout[i]);
        EXPECT_EQ(p.cls, want.cls);
        std::string res = p.options.count("res") ? p.options["res"] : "";
        EXPECT_EQ(res, want.res);
        // Without a size of its own a picture widget takes its picture's.
        auto [pw, ph] = picture_size(res);
        EXPECT_EQ(number(p, "l", -1), want.l);
        EXPECT_EQ(number(p, "t", -1), want.t);
        EXPECT_EQ(number(p, "w", pw), want.w);
        EXPECT_EQ(number(p, "h", ph), want.h);
        EXPECT_EQ(zk_layout[i].record, want.record);
        if (want.cls == "ZK_Wid_Knob") {
            EXPECT_FLOAT_EQ(std::strtof(p.options["mn"].c_str(), nullptr), want.mn);
            EXPECT_FLOAT_EQ(std::strtof(p.options["mx"].c_str(), nullptr), want.mx);
        }
        if (want.text) {
            EXPECT_EQ(p.options["text"], want.text);
        }
        // A bound widget passes the application along with its record; geometry comes before "res"
        // because a picture's own size applies only to a side still 0.
        if (want.record >= 0) {
            EXPECT_EQ(p.options["var"], "%o");
            EXPECT_EQ(p.order.back(), "dat");
        }
    }
}

TEST(EditorLayout, PanelFramesEndTenPixelsInsideTheBorder) {
    // Preset bar: right edge piece ends at 848; speaker: bottom row ends at 270.
    parsed grt = parse(zk_layout[13]);
    EXPECT_EQ(number(grt, "l", 0) + number(grt, "w", 0), 848);
    parsed grb = parse(zk_layout[162]);
    EXPECT_EQ(number(grb, "t", 0) + number(grb, "h", 0), 270);
    // The middle piece lies over the top row and the left edge and under the rest.
    for (int32_t first : {11, 27, 71, 98, 133, 154}) {
        EXPECT_EQ(parse(zk_layout[first + 4]).options["res"], "gmm");
        EXPECT_EQ(parse(zk_layout[first + 5]).options["res"], "grm");
    }
}

TEST(EditorLayout, SectionSwitchesReachExactlyTheirWidgets) {
    struct section {
        int32_t state, first, last;
    };
    const section sections[] = {{kLimiterState, 38, 70},    {kOverdriveState, 82, 97},  {kReverbState, 113, 128},
                                {kEqualizerState, 144, 153}, {kSpeakerState, 165, 181}};
    for (int32_t i = 0; i < zk_widget_count; ++i) {
        int32_t want = -1;
        for (const section& s : sections)
            if (i >= s.first && i <= s.last) want = s.state;
        EXPECT_EQ(zk_layout[i].switchedBy, want) << "attach position " << i;
    }
}

TEST(EditorLayout, EveryRecordHasItsOwnWidgetExceptThoseThatShowThemselvesElsewhere) {
    for (int32_t r = 0; r < zk_record_count; ++r) {
        int bound = 0;
        for (const zk_layout_entry& e : zk_layout) bound += e.record == r;
        // "Speaker type" shows on the eight buttons of its control records; the preset name and
        // the change mark drive texts, which are not bound.
        int want = (r == kSpeakerType || r == kPresetName || r == kPresetChanged) ? 0 : 1;
        EXPECT_EQ(bound, want) << "record " << r;
        if (want) {
            EXPECT_EQ(zk_layout[zk_record_widget[r]].record, r);
        } else {
            EXPECT_EQ(zk_record_widget[r], -1);
        }
    }
    for (int32_t j = 0; j < zk_speaker_types; ++j) EXPECT_EQ(zk_record_widget[45 + j], zk_wid_speaker_first + j);
    EXPECT_EQ(parse(zk_layout[zk_wid_preset_name]).options["text"], "start");
    EXPECT_EQ(parse(zk_layout[zk_wid_change_state]).options["text"], "original");
    EXPECT_EQ(parse(zk_layout[zk_wid_response]).options["res"], "i67x21");
    for (int32_t m : zk_wid_meter) {
        EXPECT_EQ(parse(zk_layout[m]).cls, "ZK_Wid_Pal");
        // Each meter stands on its own background at the same place, attached just before it.
        parsed back = parse(zk_layout[m - 1]), meter = parse(zk_layout[m]);
        EXPECT_EQ(back.options["res"], "i1tb");
        EXPECT_EQ(back.options["l"], meter.options["l"]);
        EXPECT_EQ(back.options["t"], meter.options["t"]);
    }
    // The preset bar's buttons are momentary: they start off.
    for (int32_t i : {zk_wid_load, zk_wid_save, zk_wid_last, zk_wid_next}) EXPECT_EQ(parse(zk_layout[i]).options["val"], "0");
}

}  // namespace
