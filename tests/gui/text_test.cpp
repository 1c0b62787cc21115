/*
 * Renders text widgets into their own pictures and checks the result by measurements of the drawn
 * pixels, not by exact glyph shapes, which depend on the fonts at hand. Changing an option does
 * not in itself render: the picture follows on a refresh or a paint, and only for a widget
 * attached to a window. The last test counts font changes through an override.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_text.h"
#include "gui/gui_util.h"

using gui_test::Window;

namespace {
// Bounding box of the lit pixels of a text picture, and whether every lit pixel is opaque.
struct Ink {
    // The box starts inside out, so the first lit pixel sets all four sides; with nothing lit,
    // right stays below left.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int lit = 0;
    bool opaque = true;
    bool grey = true;
};
Ink ink(const ZK_Pic_Base<ZK_Pix_A32>& p) {
    Ink k;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const ZK_Pix_A32 c = p.at(x, y);
            // Pixels without text are fully zero. Opaque black still counts as lit, since its
            // alpha is not 0.
            if (c.argb() == 0) continue;
            ++k.lit;
            k.opaque = k.opaque && c.a == 255;
            k.grey = k.grey && c.r == c.g && c.g == c.b;
            k.left = std::min(k.left, x);
            k.right = std::max(k.right, x);
            k.top = std::min(k.top, y);
            k.bottom = std::max(k.bottom, y);
        }
    return k;
}
}  // namespace

TEST(Text, DefaultTextIsWhiteOpaqueAndCentred) {
    Window t(240, 64);
    auto* w = t.attach(t.make<ZK_Wid_Text>("ZK_Wid_Text -l 10 -t 10 -w 190 -h 24"));
    EXPECT_EQ(w->text, "test string");
    ZK_cmd("ZK_Wid_Text %o -vis 1", w);  // refresh renders
    ASSERT_EQ(w->pic.width, 190);
    const Ink k = ink(w->pic);
    ASSERT_GT(k.lit, 50);
    EXPECT_TRUE(k.opaque) << "every drawn pixel becomes opaque";
    EXPECT_TRUE(k.grey) << "white text over black";
    // Compares the empty margins on both sides: the last column is 189, so 189 - right is the
    // right margin. Two pixels of slack allow for odd widths and glyph bearings.
    EXPECT_NEAR(k.left, 189 - k.right, 2) << "centred";
    EXPECT_NEAR(k.top, 23 - k.bottom, 4) << "vertically centred";
}

TEST(Text, HorzAlignsLeftRightOrCentre) {
    Window t(240, 64);
    struct Case {
        int horz;
        const char* where;
    };
    // The sign of -horz decides, not its size: 5 aligns right. Each widget draws into its own
    // picture, so those still attached from earlier cases do not disturb the measurement.
    for (const Case& c : {Case{-1, "left"}, {5, "right"}, {0, "centre"}}) {
        auto* w = t.attach(t.make<ZK_Wid_Text>("ZK_Wid_Text -w 120 -h 20 -text Amp -horz %i", c.horz));
        w->refresh();
        const Ink k = ink(w->pic);
        ASSERT_GT(k.lit, 0) << c.where;
        if (c.horz < 0) {
            EXPECT_LE(k.left, 2);
        } else if (c.horz > 0) {
            EXPECT_GE(k.right, 117);
        } else {
            EXPECT_NEAR(k.left, 119 - k.right, 2);
        }
    }
}

TEST(Text, LongTextIsClippedAndColourIsGdiOrder) {
    Window t(256, 64);
    auto* w = t.attach(t.make<ZK_Wid_Text>("ZK_Wid_Text -w 40 -h 14 -color 255 -text %s",
                                           "a text far longer than forty pixels can hold"));
    w->refresh();
    const Ink k = ink(w->pic);
    EXPECT_EQ(w->pic.width, 40);
    // Ink in both the first and the last column shows that the text fills the width and is cut at
    // the edges, not shrunk to fit.
    EXPECT_EQ(k.left, 0);
    EXPECT_EQ(k.right, 39);
    for (int i = 0; i < 40 * 14; ++i) {
        const ZK_Pix_A32 p = w->pic.pixels[i];
        if (p.argb() != 0) {
            EXPECT_TRUE(p.g == 0 && p.b == 0) << "0x0000FF is red";
        }
    }
}

TEST(Text, TextAloneChangesNothingUntilThePaint) {
    Window t(128, 64);
    auto* w = t.attach(t.make<ZK_Wid_Text>("ZK_Wid_Text -w 100 -h 20 -text one"));
    t.paint();
    // A copy of the whole screen, since the command alone must leave each pixel as it was and the
    // next paint must change some.
    std::vector<uint32_t> before;
    for (int i = 0; i < 128 * 64; ++i) before.push_back(t.win.screen.pixels[i].argb());
    ZK_cmd("ZK_Wid_Text %o -text two", w);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), t.win.screen.pixels,
                           [](uint32_t a, const ZK_Pix_A32& b) { return a == b.argb(); }));
    t.paint();
    EXPECT_FALSE(std::equal(before.begin(), before.end(), t.win.screen.pixels,
                            [](uint32_t a, const ZK_Pix_A32& b) { return a == b.argb(); }));
}

TEST(Text, FontOptionsNeedANameAndASize) {
    Window t(128, 64);
    auto* w = t.attach(t.make<ZK_Wid_Text>("ZK_Wid_Text -w 100 -h 30 -text Level"));
    w->refresh();
    const Ink plain = ink(w->pic);
    int32_t bold = -1;
    // The first -bold stores 1 and the second, without a value, reads it back: the property is
    // kept even while no font can be made from it.
    ZK_cmd("ZK_Wid_Text %o -bold 1 -bold", w, &bold);
    EXPECT_EQ(bold, 1);
    w->refresh();
    EXPECT_EQ(ink(w->pic).lit, plain.lit) << "no font can be made without a name and a size";
    ZK_cmd("ZK_Wid_Text %o -font Sans -size 20", w);
    w->refresh();
    const Ink big = ink(w->pic);
    // Height and pixel count are compared with the first rendering, so the check holds whichever
    // face Sans resolves to.
    EXPECT_GT(big.bottom - big.top, plain.bottom - plain.top);
    EXPECT_GT(big.lit, plain.lit);
}

TEST(Text, NothingIsRenderedWhileDetached) {
    Window t(64, 64);
    auto* w = t.make<ZK_Wid_Text>("ZK_Wid_Text -w 40 -h 14");
    w->refresh();
    EXPECT_EQ(w->pic.pixels, nullptr);
}

TEST(Text, FontChangesOnlyWhenAPropertyDiffers) {
    // Counts the calls and passes them on, so the widget still reacts as usual. The object is
    // never attached, so no window is needed.
    struct Counting : ZK_Wid_Text {
        int changes = 0;
        void fontChanged() override {
            ++changes;
            ZK_Wid_Text::fontChanged();
        }
    } w;
    struct Step {
        const char* option;
        int changes;
    };
    // The counts are running totals on one widget, so the order matters: -bold 1 counts once, its
    // repeat adds nothing, and -bold 0 makes 2 because the value differs again.
    for (const Step& s : {Step{"-bold 1", 1}, {"-bold 1", 1}, {"-bold 0", 2}, {"-size 12", 3}, {"-size 12", 3},
                          {"-font Sans", 4}, {"-font Sans", 4}, {"-font Serif", 5}}) {
        // The joined string lives until the end of the full expression, so the pointer from
        // c_str() stays valid during the call.
        ZK_cmd((std::string("ZK_Wid_Text %o ") + s.option).c_str(), &w);
        EXPECT_EQ(w.changes, s.changes) << s.option;
    }
}
