// The execution plan against the plain pass: the band bank, the drive section, the crossover pair, the
// detector band, the cascades and the equalizer over the arrangements the chain has and over the edges of their kernels (saturating gains, more bands than
// a bank holds, passes of one and two samples), and every way a command can take an arrangement
// apart between passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/dist.h"
#include "twin.h"

namespace {

using Change = std::function<void(TwinParts&)>;

// A command between passes that takes an arrangement apart, and the one that puts it back.
struct ArrangementChange {
    // Goes into the messages of the passes before, with and after the change, so that a failure
    // tells which entry broke and in which phase.
    std::string what;
    // Both run on either side of the twin, so they must reach effects and buffers through the
    // TwinParts they are given and never keep a pointer of one side. `back` has to restore the
    // arrangement but not the settings. It may be empty where later entries can work from the
    // changed state.
    Change change, back;
};

// Every change in turn on one twin built by `build`, at every level: a pass before it, two with it
// and two after it is undone, each compared with the plain pipe. The kernel must notice and let the
// effects run on their own, and take over again when the arrangement is back (`found` names it).
template <class Changes>
void follow_changes(const Change& build, const Changes& changes, int shift, uint32_t first_seed, const char* found) {
    for (zk_simd level : twin_levels()) {
        // Declared ahead of the twin, so it is destroyed after it: the twin is built, run and torn
        // down while this level is forced.
        ForcedLevel forced(level);
        Twin twin(512, build);
        // Restarts for each level, so that the levels hear the same signals. A change takes five
        // seeds: with a first seed of 99 the first entry uses 99 to 103 and the second starts at
        // 104.
        uint32_t seed = first_seed;
        for (const ArrangementChange& k : changes) {
            const std::string where = k.what + " at " + zk_simd_name(level);
            twin.pass(twin_noise(512, seed++, shift), 512, where + ", before");
            twin.each(k.change);
            // Two passes, because they start from different states: the first goes on from what
            // the undisturbed pass left in the filters, the second from what a pass with the
            // change left. The same holds for the two passes after the undo.
            for (int i = 0; i < 2; ++i) twin.pass(twin_noise(512, seed++, shift), 512, where);
            twin.each(k.back);
            for (int i = 0; i < 2; ++i) twin.pass(twin_noise(512, seed++, shift), 512, where + ", after");
            // A fatal assertion in a called function leaves only that function, so the loop has to
            // ask for it here. Without this the remaining changes would run on two pipes that have
            // already parted and bury the first message.
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Equal samples alone would also come from a plan that had given up and let the effects
        // run one by one for good. The count proves that a kernel is in charge again after the
        // last undo, and that the arrangement was not left in two pieces.
        EXPECT_EQ(twin.plannedPipe()->plan.segments(), 1) << found << " is found again after the changes";
    }
}

// A change that moves effect `moved` before effect `place`.
Change move_before(int moved, int place) {
    // Captures by value, because the result is kept in tables long after the two arguments are
    // gone. Only the pipe's run order changes; p.effects keeps its indices. So move_before(1, 0)
    // turns the order 0, 1 into 1, 0, and move_before(0, 1), still naming the same two effects,
    // turns it back.
    return [=](TwinParts& p) {
        // Each side of the twin has a pipe of its own, so the one that owns these effects is made
        // current just for this command and none is current afterwards.
        ZK_Soundpipe::setCurrent(p.rig->pipe);
        ZK_cmd("%o -before %o", p.effects[moved], p.effects[place]);
        ZK_Soundpipe::setCurrent(nullptr);
    };
}

// A command to effect `e` between passes, and one that gives its option a buffer.
Change effect_command(int e, const char* text) {
    // The text follows the object in the command: "-on 0" becomes "%o -on 0". Only the pointer is
    // captured, so the text must outlive the Change, as a string literal does.
    return [=](TwinParts& p) { ZK_cmd((std::string("%o ") + text).c_str(), p.effects[e]); };
}
Change effect_wire(int e, const char* option, int b) {
    // The option comes without its dash: effect_wire(1, "i", 0) sends "%o -i %o" with effect 1 and
    // buffer 0. Buffers are named by index so that each side is wired to its own. It also undoes a
    // command such as "-i 0", which takes the buffer away.
    return [=](TwinParts& p) { ZK_cmd((std::string("%o -") + option + " %o").c_str(), p.effects[e], p.buffers[b]); };
}

struct BankCase {
    const char* name;
    // Each band is two effects, a filter and its gain, so filter k is effect 2k and its gain
    // effect 2k + 1.
    int32_t bands;
    double gain;         // of band 0; band k has gain * (1 + k/4)
    const char* first;   // the first gain's mode
    int shift;           // of the full-scale noise fed in
};

// Buffers: 0 the input, 1 the band, 2 the sum, 3 a spare input.
void build_bank(TwinParts& p, const BankCase& c) {
    for (int b = 0; b < 4; ++b) p.buffer();
    // The centres fall by about half an octave a band, since 0.7072136 squared is close to one
    // half. Band 4 is near 2101, and band 16, the last of a 17-band bank, near 33.
    float f = 8400.0f;
    for (int32_t k = 0; k < c.bands; ++k) {
        // The filters share buffer 1, each overwriting the band of the one before. A gain
        // therefore has to run directly after its filter and ahead of the next one, which is the
        // order in which the two commands create them.
        p.effect("ZK_Effect_Bapass -i %o -o %o -clock 44100 -q 0.84 -f %f", p.buffers[0], p.buffers[1],
                 static_cast<double>(f));
        // With "set" the first gain starts the sum afresh in every pass and the others add to it;
        // with "add" the first one too builds on what buffer 2 already holds. The gains differ so
        // that a swapped pair would show: from 0.3, band 0 has 0.3, band 4 has 0.6 and band 16 has
        // 1.5.
        p.effect("ZK_Effect_Koef -i %o -o %o -mode %s -oper mul -k %f", p.buffers[1], p.buffers[2],
                 k == 0 ? c.first : "add", c.gain * (1.0 + k / 4.0));
        f *= 0.7072136f;
    }
}

// A larger shift means a quieter input: 4 leaves a sixteenth of full scale, 0 all of it. The
// saturating case climbs from a gain of 100 to 200 in its fifth band, on full-scale noise.
const BankCase kBankCases[] = {
    {"speaker", 17, 0.3, "set", 4},
    {"two bands", 2, 8.0, "set", 3},
    {"saturating gains", 5, 100.0, "set", 0},
    {"more bands than one bank", 35, 0.2, "add", 5},
    {"full-scale input", 9, 1.0, "add", 0},
};

TEST(Plan, BandBankGivesThePlainPassBits) {
    for (const BankCase& c : kBankCases)
        for (zk_simd level : twin_levels()) {
            ForcedLevel forced(level);
            Twin twin(512, [&](TwinParts& p) { build_bank(p, c); });
            const std::string where = std::string(c.name) + " at " + zk_simd_name(level);
            uint32_t seed = 7;
            // Whole blocks, then the short passes where the kernel meets each filter's own history.
            for (int32_t n : {512, 512, 1, 2, 1, 3, 64, 511, 512}) {
                // The noise is a full 512 samples even where only the first n are processed. The
                // filters keep their state from pass to pass, so a short pass starts from the
                // history of the one before it and an error there also shows in the longer passes
                // that follow.
                twin.pass(twin_noise(512, seed++, c.shift), n, where + ", pass of " + std::to_string(n));
                if (::testing::Test::HasFatalFailure()) return;
            }
            const ZK_Plan& plan = twin.plannedPipe()->plan;
            // At least one rather than exactly one, because the 35-band case does not fit a single
            // bank. Only the first segment is examined.
            ASSERT_GE(plan.segments(), 1) << where;
            EXPECT_STREQ(plan.segmentName(0), "band bank") << where;
            // Counted in effects, not bands: 17 bands make 34, while 35 bands fill the first bank
            // with 32 pairs, which is 64.
            EXPECT_EQ(plan.segmentCount(0), 2 * std::min(c.bands, 32)) << where;
        }
}

// Gains that saturate on loud passes (and while the low bands ring after them) and not on quiet
// ones: where a pass saturates the kernel may run it twice, and the filters' state must go on from
// the pass as the effects leave it, into passes that saturate and passes that do not.
TEST(Plan, BandBankSaturatingNowAndThen) {
    const BankCase c = {"speaker", 17, 1.0, "set", 0};
    for (zk_simd level : twin_levels()) {
        ForcedLevel forced(level);
        Twin twin(512, [&](TwinParts& p) { build_bank(p, c); });
        uint32_t seed = 3;
        for (int32_t pass = 0; pass < 14; ++pass) {
            // Passes 1 and 10 are at full scale, the others 65536 times quieter. Pass 0 gives the
            // filters a quiet history first, and passes 2 to 9 leave time for the ringing to fade
            // before the second burst.
            const int shift = pass == 1 || pass == 10 ? 0 : 16;
            // Pass 11 is cut to 100 samples because it comes right after a loud one: state left by
            // a saturated pass must also be right for a pass that is not a whole block.
            twin.pass(twin_noise(512, seed++, shift), pass == 11 ? 100 : 512,
                      std::string("at ") + zk_simd_name(level) + ", pass " + std::to_string(pass));
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// A full-scale square, -2^30 two samples before +2^30 on every rising edge, where the band-pass keeps
// the difference from wrapping: the kernel's first samples and its steady loop do as the effect does.
TEST(Plan, BandBankOnAFullScaleSquare) {
    const BankCase c = {"speaker", 17, 0.3, "set", 0};
    std::vector<int32_t> square(512);
    // +2^30 first, so that a pass after a whole one meets the wrap in its first samples too.
    for (int32_t j = 0; j < 512; ++j) square[j] = (j / 2) % 2 ? -(1 << 30) : 1 << 30;
    for (zk_simd level : twin_levels()) {
        ForcedLevel forced(level);
        Twin twin(512, [&](TwinParts& p) { build_bank(p, c); });
        // The square runs +, +, -, - and a whole block ends on two negative samples. So the pass
        // of 1 opens with +2^30 against -2^30 two samples earlier, a difference of 2^31 that does
        // not fit 32 bits. The pass of 2 meets it in its first sample again, and the last whole
        // block in its second.
        for (int32_t n : {512, 1, 2, 3, 512}) {
            twin.pass(square, n, std::string("at ") + zk_simd_name(level) + ", pass of " + std::to_string(n));
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// Commands between passes that break the arrangement, each followed by passes compared with the
// plain pipe: the kernel must notice and let the effects run on their own, and take over again
// when the arrangement is back.
TEST(Plan, BandBankFollowsCommandsThatChangeItsArrangement) {
    const BankCase c = {"speaker", 17, 0.3, "set", 4};
    // Even indices are filters and odd ones gains: effect 7 is the gain of band 3, effect 6 its
    // filter. The clock entry ends at 22050 and not at the first 44100, which is enough, because
    // both sides get the same clock and the arrangement is whole again. Later entries then run at
    // that clock.
    const ArrangementChange kChanges[] = {
        {"a gain switched off and on", [](TwinParts& p) { ZK_cmd("%o -on 0", p.effects[7]); },
         [](TwinParts& p) { ZK_cmd("%o -on 1", p.effects[7]); }},
        {"a filter switched off and on", [](TwinParts& p) { ZK_cmd("%o -on 0", p.effects[0]); },
         [](TwinParts& p) { ZK_cmd("%o -on 1", p.effects[0]); }},
        {"a filter in mode add", [](TwinParts& p) { ZK_cmd("%o -mode add", p.effects[4]); },
         [](TwinParts& p) { ZK_cmd("%o -mode set", p.effects[4]); }},
        {"the first gain in mode sub", [](TwinParts& p) { ZK_cmd("%o -mode sub", p.effects[1]); },
         [](TwinParts& p) { ZK_cmd("%o -mode set", p.effects[1]); }},
        {"a gain dividing", [](TwinParts& p) { ZK_cmd("%o -oper div", p.effects[9]); },
         [](TwinParts& p) { ZK_cmd("%o -oper mul", p.effects[9]); }},
        {"a filter reading another buffer",
         [](TwinParts& p) { ZK_cmd("ZK_Effect_Bapass %o -i %o", p.effects[6], p.buffers[3]); },
         [](TwinParts& p) { ZK_cmd("ZK_Effect_Bapass %o -i %o", p.effects[6], p.buffers[0]); }},
        {"a gain reading the input",
         [](TwinParts& p) { ZK_cmd("ZK_Effect_Koef %o -i %o", p.effects[3], p.buffers[0]); },
         [](TwinParts& p) { ZK_cmd("ZK_Effect_Koef %o -i %o", p.effects[3], p.buffers[1]); }},
        {"the band buffer shorter than the block",
         [](TwinParts& p) { p.buffers[1]->length = 100; }, [](TwinParts& p) { p.buffers[1]->length = -1; }},
        {"a filter of vanishing width (K2 = 2^31)",
         [](TwinParts& p) { ZK_cmd("ZK_Effect_Bapass %o -q %f", p.effects[2], 1e-20); },
         [](TwinParts& p) { ZK_cmd("ZK_Effect_Bapass %o -q %f", p.effects[2], 0.84); }},
        {"a new clock", [](TwinParts& p) { for (ZK_Effect* e : p.effects) ZK_cmd("%o -clock 96000", e); },
         [](TwinParts& p) { for (ZK_Effect* e : p.effects) ZK_cmd("%o -clock 22050", e); }},
        {"a pair moved to the front",
         [](TwinParts& p) {
             ZK_Soundpipe::setCurrent(p.rig->pipe);
             // The filter goes first and its gain second, each to the place just before effect 0,
             // which gives 10, 11, 0, 1 and keeps the pair in working order. The gain of band 5,
             // in mode add, now runs ahead of the one in mode set. The empty undo leaves this
             // order for the next entry.
             ZK_cmd("%o -before %o", p.effects[10], p.effects[0]);
             ZK_cmd("%o -before %o", p.effects[11], p.effects[0]);
             ZK_Soundpipe::setCurrent(nullptr);
         },
         [](TwinParts&) {}},
        {"a pair deleted",
         [](TwinParts& p) {
             for (int e : {13, 12}) {
                 // The rig has to drop the effect before it is deleted, while the pointer still
                 // names a live object; otherwise it would be left holding a deleted one.
                 p.rig->forget(p.effects[e]);
                 ZK_cmd("%o -delete", p.effects[e]);
             }
             // Takes the two dead pointers out of the list, which other changes walk through. The
             // indices from 14 on move down by two, so an entry placed after this one would have
             // to count anew.
             p.effects.erase(p.effects.begin() + 12, p.effects.begin() + 14);
         },
         [](TwinParts&) {}},
    };
    // One twin through every change in turn: each is undone before the next.
    follow_changes([&](TwinParts& p) { build_bank(p, c); }, kChanges, 4, 99, "the bank");
}

struct DriveCase {
    const char* name;
    const char* dist;   // the clipper's options
    // Two gains in series on the same buffer, so their product counts: 0.3 and 8 make 2.4, 40 and
    // 90 make 3600.
    double gain1, gain2;
    int shift;          // of the full-scale noise fed in
};

// Buffers: 0 the input, 1 the oversampled signal (eight times the block), 2 the split, 3 a spare.
// Effects: 0 the interpolator, 1 the clipper, 2 and 3 the gains, 4 the low-pass, 5 the band-pass.
void build_drive(TwinParts& p, const DriveCase& c) {
    p.buffer();
    // Pushed by hand because these two need eight samples for every input sample, 4096 for a block
    // of 512, while p.buffer() makes those of the block's size. The four must be made in this
    // order, as the effects and the tests find them by index.
    p.buffers.push_back(p.rig->fixed(8 * 512));
    p.buffers.push_back(p.rig->fixed(8 * 512));
    p.buffer();
    p.effect("ZK_Effect_Oversam -i %o -o %o -k 8", p.buffers[0], p.buffers[1]);
    // The clock is eight times 44100, to match the eight samples made from each input sample. The
    // clipper and both gains work in place on buffer 1, so they form a chain whose order decides
    // the result.
    p.effect((std::string("ZK_Effect_Dist -clock 352800 -i %o -o %o ") + c.dist).c_str(), p.buffers[1], p.buffers[1]);
    p.effect("ZK_Effect_Koef -i %o -o %o -oper mul -k %f", p.buffers[1], p.buffers[1], c.gain1);
    p.effect("ZK_Effect_Koef -i %o -o %o -oper mul -k %f", p.buffers[1], p.buffers[1], c.gain2);
    p.effect("ZK_Effect_Lopass -clock 352800 -f 5000 -i %o -o %o", p.buffers[1], p.buffers[2]);
    // Mode sub takes the band away from what the low-pass has just put into buffer 2, so this
    // effect must come after the low-pass.
    p.effect("ZK_Effect_Bapass -clock 352800 -f 5000 -q 0.618 -mode sub -i %o -o %o", p.buffers[1], p.buffers[2]);
}

// Read together with the names, -d is the clipper's ceiling, -s its knee, -k its drift, and -l 1
// makes it asymmetric. A new case needs shift and gains chosen together, since a quiet input with
// small gains may never reach the knee.
const DriveCase kDriveCases[] = {
    {"the chain's", "-d 0.7 -s 0.5 -k 0.2", 0.3, 8.0, 1},
    {"asymmetric", "-d 0.5 -s 0.8 -k 0.9 -l 1", 1.5, 8.0, 0},
    {"no drift, saturating gains", "-d 0.3 -s 0.3 -k 0", 40.0, 90.0, 0},
    {"a negative knee", "-d 0.6 -s -0.5 -k 0.4", 0.8, 2.0, 2},
    {"a knee of nothing", "-d 1 -s 0 -k 0.1 -l 1", 1.0, 1.0, 0},
    {"a symmetric hard clipper", "-d 0.4 -s 0 -k 0.3", 1.0, 4.0, 0},
    {"the full ceiling", "-d 1 -s 0.25 -k 0.5", 0.9, 8.0, 0},
    {"a negative ceiling", "-d -0.3 -s 0.5 -k 0.2", 0.5, 4.0, 1},
    {"a narrow knee, bent by the float quotient", "-d 0.5 -s 0.01 -k 0.3", 0.3, 8.0, 1},
    {"asymmetric, a knee as the chain's, its lower side bent by the float quotient", "-d 0.0105 -s 0.98 -k 0.01 -l 1", 0.3, 8.0, 0},
    {"asymmetric, a narrow knee, both sides bent by the float quotient", "-d 0.5 -s 0.01 -k 0.3 -l 1", 0.3, 8.0, 1},
};

TEST(Plan, DriveSectionGivesThePlainPassBits) {
    for (const DriveCase& c : kDriveCases)
        for (zk_simd level : twin_levels()) {
            ForcedLevel forced(level);
            Twin twin(512, [&](TwinParts& p) { build_drive(p, c); });
            const std::string where = std::string(c.name) + " at " + zk_simd_name(level);
            uint32_t seed = 3;
            // The oversampled length drives the pass: whole blocks, a partial group, a few samples.
            for (int32_t length : {4096, 4096, 1003, 8, 5, 4096, 2048}) {
                // Sets how much of buffer 1 is processed, on both sides, while the pass itself
                // stays at 512. 4096 takes the whole input and 2048 the first 256 samples; 1003 is
                // 125 groups of eight and three samples of another, and 5 is less than one group.
                twin.each([length](TwinParts& p) { p.buffers[1]->length = length; });
                twin.pass(twin_noise(512, seed++, c.shift), 512, where + ", oversampled length " + std::to_string(length));
                if (::testing::Test::HasFatalFailure()) return;
            }
            const ZK_Plan& plan = twin.plannedPipe()->plan;
            ASSERT_EQ(plan.segments(), 1) << where;
            EXPECT_STREQ(plan.segmentName(0), "drive section") << where;
            // Six is the whole section, interpolator to band-pass, in one segment. A plan that
            // took only part of it and left the rest to the effects would still give equal samples
            // but fail here.
            EXPECT_EQ(plan.segmentCount(0), 6) << where;
        }
}

// The drive section, symmetric or asymmetric, guesses its bend one sample ahead while the guesses
// mostly hit: a smooth input keeps it guessing; noise through a wide knee, where they miss, makes it
// pause, and once the pause is over it guesses again. (The guesses decide how long a pass takes,
// never its bits, which the twin compares.)
TEST(Plan, DriveSectionPausesItsGuessesWhereTheyMiss) {
    for (const char* asymmetry : {"0", "1"}) {
        SCOPED_TRACE(std::string("asymmetry ") + asymmetry);
        const std::string options = std::string("-d 0.7 -s 0.0002 -k 0.2 -l ") + asymmetry;
        // The case keeps only a pointer into `options`, so that string must stay alive until the
        // twin has been built from it.
        const DriveCase narrow{"a knee as the chain's hard programs have", options.c_str(), 0.3, 8.0, 0};
        Twin twin(512, [&](TwinParts& p) { build_drive(p, narrow); });
        // Effect 1 is the clipper, which carries the pause counter. It is looked up on the planned
        // side, as the plain one does not guess.
        const auto* dist = dynamic_cast<const ZK_Effect_Dist*>(twin.planned().effects[1]);
        ASSERT_NE(dist, nullptr);
        std::vector<int32_t> smooth(512);
        int32_t phase = 0;
        const auto smoothPass = [&](const std::string& where) {
            // The phase runs on from pass to pass, so consecutive blocks join into one unbroken
            // sine. Starting each block at zero would put a jump at its edge, since 512 samples
            // hold about 2.55 periods. The peak of 1e9 is a little under half of full scale.
            for (int32_t& v : smooth) v = static_cast<int32_t>(std::sin(2 * M_PI * 220.0 * phase++ / 44100.0) * 1e9);
            twin.pass(smooth, 512, where);
        };
        for (int k = 0; k < 4; ++k) {
            smoothPass("a sine");
            EXPECT_EQ(dist->planGuessPause, 0) << "pass " << k;
        }
        // Noise through a wide knee, whose floors are large and change with every sample.
        twin.each([](TwinParts& p) { ZK_cmd("%o -s 0.5", p.effects[1]); });
        twin.pass(twin_noise(512, 5, 0), 512, "noise");
        twin.each([](TwinParts& p) { ZK_cmd("%o -s 0.0002", p.effects[1]); });
        // Read after the knee is narrow again: the pause is counted in passes and must survive the
        // command that changes the knee.
        const int32_t pause = dist->planGuessPause;
        EXPECT_GT(pause, 0);
        // Each of these passes takes one off the counter, so exactly this many bring it to zero.
        // The twin still compares their samples, which covers the way the section runs without
        // guessing.
        for (int k = 0; k < pause; ++k) smoothPass("a sine while the guesses pause");
        EXPECT_EQ(dist->planGuessPause, 0);
        smoothPass("a sine, guessed again");
        // Still zero after a pass that guessed again, so the guesses hit; had they missed as on
        // the noise, a new pause would have begun.
        EXPECT_EQ(dist->planGuessPause, 0);
    }
}

TEST(Plan, DriveSectionFollowsCommandsThatChangeItsArrangement) {
    const DriveCase c = kDriveCases[0];
    // The changes below hold this helper by reference. That is sound because they run only inside
    // follow_changes, at the end of this test, while the helper is still in scope.
    auto wire = [](TwinParts& p, int e, const char* option, int b) { ZK_cmd((std::string("%o -") + option + " %o").c_str(), p.effects[e], p.buffers[b]); };
    auto onOff = [](int e) {
        return std::pair<Change, Change>{[e](TwinParts& p) { ZK_cmd("%o -on 0", p.effects[e]); },
                                         [e](TwinParts& p) { ZK_cmd("%o -on 1", p.effects[e]); }};
    };
    // A vector and not a plain array, because the first six entries come from a loop, one for each
    // effect of the section.
    std::vector<ArrangementChange> steps;
    for (int e = 0; e < 6; ++e) {
        auto [off, on] = onOff(e);
        steps.push_back({"effect " + std::to_string(e) + " switched off and on", off, on});
    }
    steps.push_back({"a gain in mode add", [](TwinParts& p) { ZK_cmd("%o -mode add", p.effects[3]); },
                     [](TwinParts& p) { ZK_cmd("%o -mode set", p.effects[3]); }});
    steps.push_back({"a gain adding", [](TwinParts& p) { ZK_cmd("%o -oper add", p.effects[2]); },
                     [](TwinParts& p) { ZK_cmd("%o -oper mul", p.effects[2]); }});
    steps.push_back({"the band-pass in mode add", [](TwinParts& p) { ZK_cmd("%o -mode add", p.effects[5]); },
                     [](TwinParts& p) { ZK_cmd("%o -mode sub", p.effects[5]); }});
    steps.push_back({"the clipper writing the spare", [&](TwinParts& p) { wire(p, 1, "o", 3); }, [&](TwinParts& p) { wire(p, 1, "o", 1); }});
    steps.push_back({"the low-pass reading the input", [&](TwinParts& p) { wire(p, 4, "i", 0); }, [&](TwinParts& p) { wire(p, 4, "i", 1); }});
    steps.push_back({"the split onto the input",
                     [&](TwinParts& p) {
                         // Both outputs move together, so the band-pass goes on subtracting from
                         // what the low-pass wrote; the difference is that the section now writes
                         // over the buffer it was fed from.
                         wire(p, 4, "o", 0);
                         wire(p, 5, "o", 0);
                     },
                     [&](TwinParts& p) {
                         wire(p, 4, "o", 2);
                         wire(p, 5, "o", 2);
                     }});
    // The storage is 4096 samples, so a length of 5000 asks for more than there is. Both sides
    // must stop at the same place.
    steps.push_back({"an oversampled length past its storage", [](TwinParts& p) { p.buffers[1]->length = 5000; },
                     [](TwinParts& p) { p.buffers[1]->length = 4096; }});
    steps.push_back({"the oversampled length following the pipe", [](TwinParts& p) { p.buffers[1]->length = -1; },
                     [](TwinParts& p) { p.buffers[1]->length = 4096; }});
    steps.push_back({"new settings",
                     [](TwinParts& p) {
                         // Nothing is rewired here: these are settings alone, given between
                         // passes, and the kernel must not run on with values it read earlier.
                         ZK_cmd("%o -d 0.4 -s 0.9 -k 0.7 -l 1", p.effects[1]);
                         ZK_cmd("%o -k 3", p.effects[2]);
                     },
                     [](TwinParts& p) {
                         // The -l 0 has to be spelled out. The case's own options leave it unsaid,
                         // but the change above has turned the asymmetry on.
                         ZK_cmd("%o -d 0.7 -s 0.5 -k 0.2 -l 0", p.effects[1]);
                         ZK_cmd("%o -k 0.3", p.effects[2]);
                     }});
    follow_changes([&](TwinParts& p) { build_drive(p, c); }, steps, 1, 21, "the section");
}

struct CrossoverCase {
    const char* name;
    int32_t clock;
    int32_t frequency;  // of both filters
    int shift;          // of the full-scale noise fed in
};

// Buffers: 0 the input, 1 the output, 2 a spare. Effects: 0 the low-pass, 1 the band-pass.
void build_crossover(TwinParts& p, const CrossoverCase& c) {
    for (int b = 0; b < 3; ++b) p.buffer();
    // The letter in the command has to fit the argument passed: %i takes the 32-bit integer as it
    // is, %f needs a double, hence the cast for the band-pass. The low-pass comes first because it
    // sets the output from which the band-pass subtracts.
    p.effect("ZK_Effect_Lopass -clock %i -f %i -i %o -o %o", c.clock, c.frequency, p.buffers[0], p.buffers[1]);
    p.effect("ZK_Effect_Bapass -clock %i -f %f -q 0.618 -mode sub -i %o -o %o", c.clock, static_cast<double>(c.frequency),
             p.buffers[0], p.buffers[1]);
}

const CrossoverCase kCrossoverCases[] = {
    {"the overdrive's input split", 44100, 1500, 3},
    {"the oversampled split", 352800, 5000, 0},
    {"a centre above the band-pass's highest", 44100, 20000, 0},
    {"a low centre, full scale", 8000, 30, 0},
};

TEST(Plan, CrossoverGivesThePlainPassBits) {
    for (const CrossoverCase& c : kCrossoverCases)
        for (zk_simd level : twin_levels()) {
            ForcedLevel forced(level);
            Twin twin(512, [&](TwinParts& p) { build_crossover(p, c); });
            const std::string where = std::string(c.name) + " at " + zk_simd_name(level);
            uint32_t seed = 5;
            // Odd and even counts: the kernel's loop takes two samples a turn.
            for (int32_t n : {512, 512, 1, 2, 1, 3, 64, 511, 512}) {
                twin.pass(twin_noise(512, seed++, c.shift), n, where + ", pass of " + std::to_string(n));
                if (::testing::Test::HasFatalFailure()) return;
            }
            const ZK_Plan& plan = twin.plannedPipe()->plan;
            // Two effects and one segment: the pair was taken as a whole, and the comparisons
            // above did not just set two plain passes side by side.
            ASSERT_EQ(plan.segments(), 1) << where;
            EXPECT_STREQ(plan.segmentName(0), "crossover") << where;
            EXPECT_EQ(plan.segmentCount(0), 2) << where;
        }
}

TEST(Plan, CrossoverFollowsCommandsThatChangeItsArrangement) {
    const CrossoverCase c = kCrossoverCases[0];
    auto wire = [](TwinParts& p, int e, const char* option, int b) { ZK_cmd((std::string("%o -") + option + " %o").c_str(), p.effects[e], p.buffers[b]); };
    const ArrangementChange kChanges[] = {
        {"the low-pass switched off and on", [](TwinParts& p) { ZK_cmd("%o -on 0", p.effects[0]); },
         [](TwinParts& p) { ZK_cmd("%o -on 1", p.effects[0]); }},
        {"the band-pass switched off and on", [](TwinParts& p) { ZK_cmd("%o -on 0", p.effects[1]); },
         [](TwinParts& p) { ZK_cmd("%o -on 1", p.effects[1]); }},
        {"the low-pass in mode add", [](TwinParts& p) { ZK_cmd("%o -mode add", p.effects[0]); },
         [](TwinParts& p) { ZK_cmd("%o -mode set", p.effects[0]); }},
        {"the band-pass in mode add", [](TwinParts& p) { ZK_cmd("%o -mode add", p.effects[1]); },
         [](TwinParts& p) { ZK_cmd("%o -mode sub", p.effects[1]); }},
        {"the band-pass reading another buffer", [&](TwinParts& p) { wire(p, 1, "i", 2); }, [&](TwinParts& p) { wire(p, 1, "i", 0); }},
        {"the band-pass writing another buffer", [&](TwinParts& p) { wire(p, 1, "o", 2); }, [&](TwinParts& p) { wire(p, 1, "o", 1); }},
        {"both in place on the input",
         [&](TwinParts& p) {
             // In place, the low-pass overwrites the input before the band-pass gets to read it,
             // so the band-pass filters the low-pass's output instead of the signal.
             wire(p, 0, "o", 0);
             wire(p, 1, "o", 0);
         },
         [&](TwinParts& p) {
             wire(p, 0, "o", 1);
             wire(p, 1, "o", 1);
         }},
        {"the input shorter than the block", [](TwinParts& p) { p.buffers[0]->length = 100; },
         [](TwinParts& p) { p.buffers[0]->length = -1; }},
        {"new cut-offs and a new clock",
         [](TwinParts& p) {
             for (ZK_Effect* e : p.effects) ZK_cmd("%o -clock 96000", e);
             // The clock goes to both filters but the new cut-off to the low-pass alone, so the
             // pair runs with 700 against 1500. A kernel that assumed one frequency for both would
             // show here.
             ZK_cmd("%o -f 700", p.effects[0]);
         },
         [](TwinParts& p) {
             for (ZK_Effect* e : p.effects) ZK_cmd("%o -clock 44100", e);
             ZK_cmd("%o -f 1500", p.effects[0]);
         }},
        {"the band-pass moved before the low-pass", move_before(1, 0), move_before(0, 1)},
    };
    follow_changes([&](TwinParts& p) { build_crossover(p, c); }, kChanges, 2, 77, "the pair");
}

struct DetectorBandCase {
    const char* name;
    const char* speeds;  // the detector's
    int shift;           // of the full-scale noise fed in
    int32_t minimums;    // every so many samples -2^31 (0: none)
};

// Buffers: 0 the input, 1 the envelope, 2 the rectified input, 3 a spare. Effects: 0 the detector,
// 1 the band-pass.
void build_detector_band(TwinParts& p, const DetectorBandCase& c) {
    for (int b = 0; b < 4; ++b) p.buffer();
    // The detector gives two signals: the envelope to buffer 1 and, through -a, the rectified
    // input to buffer 2. The band-pass then works in place on buffer 2, so it must come after the
    // detector.
    p.effect((std::string("ZK_Effect_Ampdet -clock 44100 -i %o -o %o -a %o ") + c.speeds).c_str(), p.buffers[0], p.buffers[1],
             p.buffers[2]);
    p.effect("ZK_Effect_Bapass -clock 44100 -f 30 -q .618 -i %o -o %o", p.buffers[2], p.buffers[2]);
}

std::vector<int32_t> detector_input(const DetectorBandCase& c, uint32_t seed) {
    std::vector<int32_t> x = twin_noise(512, seed, c.shift);
    // The test also guards the arithmetic: with 0 the remainder would divide by zero. The start
    // moves with the seed: with 97 and seed 9 the minimums fall on 9, 106, 203 and so on. With 5,
    // an odd step, they alternate between even and odd positions. -2^31 matters because its
    // magnitude does not fit 32 bits.
    if (c.minimums)
        for (size_t j = seed % c.minimums; j < x.size(); j += c.minimums) x[j] = INT32_MIN;
    return x;
}

const DetectorBandCase kDetectorBandCases[] = {
    {"the limiter's detector", "-f1 30 -f2 30", 2, 0},
    {"instant speeds, full scale", "", 0, 0},
    {"-2^31 in the input", "-f1 30 -f2 30", 0, 97},
    {"-2^31 on odd and even samples", "-f1 3000 -f2 3000", 1, 5},
    {"attack and release apart", "-f1 300 -f2 30", 1, 0},
    {"a negative coefficient", "-f1 -30 -f2 -30", 1, 0},
};

TEST(Plan, DetectorBandGivesThePlainPassBits) {
    for (const DetectorBandCase& c : kDetectorBandCases)
        for (zk_simd level : twin_levels()) {
            ForcedLevel forced(level);
            Twin twin(512, [&](TwinParts& p) { build_detector_band(p, c); });
            const std::string where = std::string(c.name) + " at " + zk_simd_name(level);
            uint32_t seed = 9;
            for (int32_t n : {512, 512, 1, 2, 1, 3, 64, 511, 512}) {
                twin.pass(detector_input(c, seed++), n, where + ", pass of " + std::to_string(n));
                if (::testing::Test::HasFatalFailure()) return;
            }
            const ZK_Plan& plan = twin.plannedPipe()->plan;
            ASSERT_EQ(plan.segments(), 1) << where;
            EXPECT_STREQ(plan.segmentName(0), "detector band") << where;
            EXPECT_EQ(plan.segmentCount(0), 2) << where;
        }
}

TEST(Plan, DetectorBandFollowsCommandsThatChangeItsArrangement) {
    const DetectorBandCase c = kDetectorBandCases[0];
    auto wire = [](TwinParts& p, int e, const char* option, int b) { ZK_cmd((std::string("%o -") + option + " %o").c_str(), p.effects[e], p.buffers[b]); };
    auto command = [](int e, const char* text) { return [=](TwinParts& p) { ZK_cmd((std::string("%o ") + text).c_str(), p.effects[e]); }; };
    const ArrangementChange kChanges[] = {
        {"the detector switched off and on", command(0, "-on 0"), command(0, "-on 1")},
        {"the band-pass switched off and on", command(1, "-on 0"), command(1, "-on 1")},
        {"the detector in mode sub", command(0, "-mode sub"), command(0, "-mode set")},
        {"the band-pass in mode add", command(1, "-mode add"), command(1, "-mode set")},
        {"the detector without its rectified output", command(0, "-a 0"), [&](TwinParts& p) { wire(p, 0, "a", 2); }},
        {"the rectified output on the envelope", [&](TwinParts& p) { wire(p, 0, "a", 1); }, [&](TwinParts& p) { wire(p, 0, "a", 2); }},
        {"the band-pass reading another buffer", [&](TwinParts& p) { wire(p, 1, "i", 3); }, [&](TwinParts& p) { wire(p, 1, "i", 2); }},
        {"the band-pass writing another buffer", [&](TwinParts& p) { wire(p, 1, "o", 3); }, [&](TwinParts& p) { wire(p, 1, "o", 2); }},
        {"the envelope in place on the input", [&](TwinParts& p) { wire(p, 0, "o", 0); }, [&](TwinParts& p) { wire(p, 0, "o", 1); }},
        {"the input shorter than the block", [](TwinParts& p) { p.buffers[0]->length = 100; },
         [](TwinParts& p) { p.buffers[0]->length = -1; }},
        {"new speeds and a new centre", command(0, "-f1 100 -f2 5"), command(0, "-f1 30 -f2 30")},
        {"the band-pass moved before the detector", move_before(1, 0), move_before(0, 1)},
    };
    // The input here is the plain noise of follow_changes; of the case only the detector's speeds
    // are used.
    follow_changes([&](TwinParts& p) { build_detector_band(p, c); }, kChanges, 2, 31, "the pair");
}

// The cascades, each as the chain builds it and in variants the kernel must run as well: every
// effect in place on one buffer (each reads only the sample it writes), and inputs with -2^31 for
// the detectors. Buffers: 0 the input, 1 and 2 outputs.
struct CascadeCase {
    const char* name;
    const char* found;                    // the segment's name
    // A command must have as many "%o" as its entry in `wires` has numbers, because they are
    // filled in from there in order.
    std::vector<const char*> commands;    // each with "%o" for its input and output buffers (and a third)
    // Entry k belongs to command k and reads input, output and, where there is a third number, the
    // detector's rectified output: {0, 1, 2} reads buffer 0 and writes 1 and 2.
    std::vector<std::vector<int>> wires;  // the buffers of each command
    int shift;
    int32_t minimums;                     // every so many samples -2^31 (0: none)
};

void build_cascade(TwinParts& p, const CascadeCase& c) {
    int buffers = 3;
    // At least three buffers, and more if an input or output asks for them: {2, 4} makes five. The
    // third number of an entry is not counted, so it must stay below the total reached by the
    // others.
    for (const std::vector<int>& w : c.wires) buffers = std::max({buffers, w[0] + 1, w[1] + 1});
    for (int b = 0; b < buffers; ++b) p.buffer();
    for (size_t k = 0; k < c.commands.size(); ++k) {
        const std::string command = std::string(c.commands[k]) + " -clock 44100";
        const std::vector<int>& w = c.wires[k];
        // The number of arguments has to match the command's "%o", so the three-buffer form has a
        // call of its own.
        if (w.size() == 3)
            p.effect(command.c_str(), p.buffers[w[0]], p.buffers[w[1]], p.buffers[w[2]]);
        else
            p.effect(command.c_str(), p.buffers[w[0]], p.buffers[w[1]]);
    }
}

std::vector<int32_t> cascade_input(const CascadeCase& c, uint32_t seed) {
    std::vector<int32_t> x = twin_noise(512, seed, c.shift);
    if (c.minimums)
        for (size_t j = seed % c.minimums; j < x.size(); j += c.minimums) x[j] = INT32_MIN;
    return x;
}

const char* const kHigh50 = "ZK_Effect_Hipass -f 50 -i %o -o %o";
const char* const kBandSub50 = "ZK_Effect_Bapass -f 50 -q .618 -mode sub -i %o -o %o";
const char* const kDetector = "ZK_Effect_Ampdet -f1 30 -f2 30 -i %o -o %o";
const char* const kBand = "ZK_Effect_Bapass -f 700 -q .5 -i %o -o %o";
const char* const kLow1500 = "ZK_Effect_Lopass -f 1500 -i %o -o %o";
const char* const kBandSub1500 = "ZK_Effect_Bapass -f 1500 -q .618 -mode sub -i %o -o %o";
const char* const kHigh450 = "ZK_Effect_Hipass -f 450 -i %o -o %o";

const char* const kGainAdd = "ZK_Effect_Koef -mode add -oper mul -k 1.3 -i %o -o %o";
const char* const kGainAdd60 = "ZK_Effect_Koef -mode add -oper mul -k 60 -i %o -o %o";
const char* const kCopy = "ZK_Effect_Copy -i %o -o %o";
// The second detector and the band read the copy and not the original input. These lists must stay
// above the table of cases, which copies them while it is being initialised: within one source
// file that happens from top to bottom.
const std::vector<const char*> kDetectorsAndBand = {kDetector, kCopy, kDetector, kBand};
// The limiter's first detector and band, gain and clamp, and the low-pass of its split.
const std::vector<const char*> kSplitDetector = {
    "ZK_Effect_Ampdet -f1 30 -f2 30 -i %o -o %o -a %o", "ZK_Effect_Bapass -f 50 -q .618 -i %o -o %o",
    "ZK_Effect_Koef -oper mul -mode sub -k .5 -i %o -o %o", "ZK_Effect_Gtzero -l 524288 -i %o -o %o", kLow1500};
// The detector reads 0 and writes the envelope to 1 and the rectified input to 2. The band-pass
// filters 2 in place, the gain subtracts half of that from the envelope in 1, and the clamp works
// on 1 in place. The low-pass stands apart, from 0 to 3.
const std::vector<std::vector<int>> kSplitDetectorWires = {{0, 1, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 3}};

const CascadeCase kCascadeCases[] = {
    {"the input split", "input split", {kHigh50, kBandSub50}, {{0, 1}, {0, 1}}, 2, 0},
    {"the input split in place", "input split", {kHigh50, kBandSub50}, {{0, 0}, {0, 0}}, 0, 0},
    {"the detector and band", "detector and band", {kDetector, kBand}, {{0, 1}, {0, 2}}, 2, 0},
    {"the detector and band through -2^31", "detector and band", {kDetector, kBand}, {{0, 1}, {0, 2}}, 0, 7},
    {"the detector in place before the band", "detector and band", {kDetector, kBand}, {{0, 0}, {0, 2}}, 1, 0},
    {"the split and high-pass", "split and high-pass", {kLow1500, kBandSub1500, kHigh450}, {{0, 1}, {0, 1}, {1, 1}}, 3, 0},
    {"the split and high-pass in place", "split and high-pass", {kLow1500, kBandSub1500, kHigh450},
     {{0, 0}, {0, 0}, {0, 0}}, 0, 0},
    {"the equalizer", "equalizer", {kLow1500, kGainAdd, kBand, kGainAdd, kHigh450, kGainAdd},
     {{0, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}}, 2, 0},
    {"the equalizer with saturating gains", "equalizer", {kLow1500, kGainAdd60, kBand, kGainAdd60, kHigh450, kGainAdd60},
     {{0, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}}, 0, 0},
    {"the detectors and band", "detectors and band", kDetectorsAndBand, {{0, 1}, {0, 2}, {2, 3}, {2, 4}}, 1, 0},
    {"the detectors and band through -2^31", "detectors and band", kDetectorsAndBand, {{0, 1}, {0, 2}, {2, 3}, {2, 4}}, 0, 5},
    {"the detectors and band in place", "detectors and band",
     {"ZK_Effect_Ampdet -f1 300 -f2 3 -i %o -o %o", kCopy, kDetector, kBand}, {{0, 1}, {0, 0}, {0, 0}, {0, 2}}, 1, 0},
    {"the split detector", "split detector", kSplitDetector, kSplitDetectorWires, 1, 0},
    {"the split detector through -2^31", "split detector", kSplitDetector, kSplitDetectorWires, 0, 6},
    {"the split detector, the low-pass in place and the detector's speeds apart", "split detector",
     {"ZK_Effect_Ampdet -f1 300 -f2 3 -i %o -o %o -a %o", kBand, kSplitDetector[2], kSplitDetector[3], kLow1500},
     {{0, 1, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 0}}, 1, 0},
    {"the meter pair", "meter pair", {kDetector, "ZK_Effect_Ampdet -f1 300 -f2 3 -i %o -o %o"}, {{0, 1}, {0, 2}}, 1, 0},
    {"the meter pair through -2^31", "meter pair", {kDetector, kDetector}, {{0, 1}, {1, 2}}, 0, 3},
};

const CascadeCase& cascade_case(const std::string& name) {
    // The name must be one from the table, since the result of the search is dereferenced as it
    // comes. It compares characters, not pointers, because one side is a std::string.
    return *std::find_if(std::begin(kCascadeCases), std::end(kCascadeCases), [&](const CascadeCase& c) { return c.name == name; });
}

TEST(Plan, CascadesGiveThePlainPassBits) {
    for (const CascadeCase& c : kCascadeCases)
        for (zk_simd level : twin_levels()) {
            ForcedLevel forced(level);
            Twin twin(512, [&](TwinParts& p) { build_cascade(p, c); });
            const std::string where = std::string(c.name) + " at " + zk_simd_name(level);
            uint32_t seed = 13;
            for (int32_t n : {512, 512, 1, 2, 1, 3, 64, 511, 512}) {
                twin.pass(cascade_input(c, seed++), n, where + ", pass of " + std::to_string(n));
                if (::testing::Test::HasFatalFailure()) return;
            }
            const ZK_Plan& plan = twin.plannedPipe()->plan;
            ASSERT_EQ(plan.segments(), 1) << where;
            // Some cascades contain a shorter arrangement with a kernel of its own: the split and
            // high-pass starts with a crossover pair, and the detectors and band ends with a
            // detector and band. The name and the count below make sure that the longest one was
            // taken.
            EXPECT_STREQ(plan.segmentName(0), c.found) << where;
            EXPECT_EQ(plan.segmentCount(0), static_cast<int32_t>(c.commands.size())) << where;
        }
}

TEST(Plan, CascadeFollowsCommandsThatChangeItsArrangement) {
    const CascadeCase& c = cascade_case("the split and high-pass");
    const ArrangementChange kChanges[] = {
        {"the low-pass switched off and on", effect_command(0, "-on 0"), effect_command(0, "-on 1")},
        {"the high-pass switched off and on", effect_command(2, "-on 0"), effect_command(2, "-on 1")},
        {"the low-pass in mode sub", effect_command(0, "-mode sub"), effect_command(0, "-mode set")},
        {"the band-pass in mode add", effect_command(1, "-mode add"), effect_command(1, "-mode sub")},
        {"the band-pass without an input", effect_command(1, "-i 0"), effect_wire(1, "i", 0)},
        {"the input shorter than the block (the high-pass's is not)", [](TwinParts& p) { p.buffers[0]->length = 100; },
         [](TwinParts& p) { p.buffers[0]->length = -1; }},
        {"new cut-offs", effect_command(2, "-f 2000"), effect_command(2, "-f 450")},
        {"the high-pass moved before the low-pass", move_before(2, 0), move_before(0, 1)},
    };
    follow_changes([&](TwinParts& p) { build_cascade(p, c); }, kChanges, 2, 41, "the cascade");
}

TEST(Plan, DetectorsAndBandFollowCommandsThatChangeTheirArrangement) {
    const CascadeCase& c = cascade_case("the detectors and band");
    // An effect is put back by moving it before the one that followed it at first. The copy, moved
    // ahead of detector 0, returns to its place before effect 2, which gives 0, 1, 2, 3 again.
    const ArrangementChange kChanges[] = {
        {"the first detector switched off and on", effect_command(0, "-on 0"), effect_command(0, "-on 1")},
        {"the copy switched off and on", effect_command(1, "-on 0"), effect_command(1, "-on 1")},
        {"the first detector in mode add", effect_command(0, "-mode add"), effect_command(0, "-mode set")},
        {"the copy in mode sub", effect_command(1, "-mode sub"), effect_command(1, "-mode set")},
        {"the copy with an input stride", effect_command(1, "-is 2"), effect_command(1, "-is 1")},
        {"the copy with an output stride", effect_command(1, "-os 2"), effect_command(1, "-os 1")},
        {"the copy without an input", effect_command(1, "-i 0"), effect_wire(1, "i", 0)},
        {"the first detector with a rectified output", effect_wire(0, "a", 3), effect_command(0, "-a 0")},
        {"the copy's output shorter than the block", [](TwinParts& p) { p.buffers[2]->length = 100; },
         [](TwinParts& p) { p.buffers[2]->length = -1; }},
        {"new speeds", effect_command(2, "-f1 100 -f2 5"), effect_command(2, "-f1 30 -f2 30")},
        {"the copy moved before the first detector", move_before(1, 0), move_before(1, 2)},
    };
    follow_changes([&](TwinParts& p) { build_cascade(p, c); }, kChanges, 0, 71, "the detectors and band");
}

TEST(Plan, SplitDetectorFollowsCommandsThatChangeItsArrangement) {
    const CascadeCase& c = cascade_case("the split detector");
    // The first four entries make the low-pass share a buffer with the gain or the clamp, so the
    // order of the effects begins to matter. The gain reading buffer 3, for one, gets what the
    // low-pass left there in the pass before, because the low-pass runs later.
    const ArrangementChange kChanges[] = {
        {"the low-pass writing the gain's input", effect_wire(4, "o", 2), effect_wire(4, "o", 3)},
        {"the low-pass writing the clamp's buffer", effect_wire(4, "o", 1), effect_wire(4, "o", 3)},
        {"the low-pass reading the clamp's output", effect_wire(4, "i", 1), effect_wire(4, "i", 0)},
        {"the gain reading the low-pass's output", effect_wire(2, "i", 3), effect_wire(2, "i", 2)},
        {"the gain switched off and on", effect_command(2, "-on 0"), effect_command(2, "-on 1")},
        {"the clamp switched off and on", effect_command(3, "-on 0"), effect_command(3, "-on 1")},
        {"the low-pass switched off and on", effect_command(4, "-on 0"), effect_command(4, "-on 1")},
        {"the low-pass in mode add", effect_command(4, "-mode add"), effect_command(4, "-mode set")},
        {"the detector without its rectified output", effect_command(0, "-a 0"), effect_wire(0, "a", 2)},
        {"the band shorter than the block", [](TwinParts& p) { p.buffers[2]->length = 100; },
         [](TwinParts& p) { p.buffers[2]->length = -1; }},
        {"the input shorter than the block", [](TwinParts& p) { p.buffers[0]->length = 100; },
         [](TwinParts& p) { p.buffers[0]->length = -1; }},
        {"the low-pass moved before the clamp", move_before(4, 3), move_before(3, 4)},
    };
    follow_changes([&](TwinParts& p) { build_cascade(p, c); }, kChanges, 1, 83, "the split detector");
}

TEST(Plan, EqualizerFollowsCommandsThatChangeItsArrangement) {
    // Buffer 0 is both the input and the sum: a filter takes its band from it into buffer 1 and
    // the gain adds the band back. So each later filter hears the bands already added, and the
    // three pairs cannot be reordered or computed side by side from the original input.
    const CascadeCase& c = cascade_case("the equalizer");
    const ArrangementChange kChanges[] = {
        {"the band-pass switched off and on", effect_command(2, "-on 0"), effect_command(2, "-on 1")},
        {"a gain switched off and on", effect_command(5, "-on 0"), effect_command(5, "-on 1")},
        {"a gain in mode set", effect_command(3, "-mode set"), effect_command(3, "-mode add")},
        {"a gain adding instead", effect_command(1, "-oper add"), effect_command(1, "-oper mul")},
        {"the band-pass in mode sub", effect_command(2, "-mode sub"), effect_command(2, "-mode set")},
        {"the high-pass writing another buffer", effect_wire(4, "o", 2), effect_wire(4, "o", 1)},
        {"a gain reading another buffer", effect_wire(3, "i", 2), effect_wire(3, "i", 1)},
        {"the band buffer shorter than the block", [](TwinParts& p) { p.buffers[1]->length = 100; },
         [](TwinParts& p) { p.buffers[1]->length = -1; }},
        {"new gains and cut-offs",
         [](TwinParts& p) {
             // A negative gain, which takes twice the band away instead of adding to it, and a
             // much higher cut-off. The arrangement stays whole, so the kernel has to pick up both
             // values by itself.
             ZK_cmd("%o -k -2", p.effects[3]);
             ZK_cmd("%o -f 5000", p.effects[4]);
         },
         [](TwinParts& p) {
             ZK_cmd("%o -k 1.3", p.effects[3]);
             ZK_cmd("%o -f 450", p.effects[4]);
         }},
        {"the high-pass moved before the band-pass", move_before(4, 2), move_before(4, 5)},
    };
    follow_changes([&](TwinParts& p) { build_cascade(p, c); }, kChanges, 2, 57, "the equalizer");
}

}  // namespace
