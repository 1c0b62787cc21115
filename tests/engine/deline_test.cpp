// The delay network: echoes, feedback, modes on group outputs, the switch crossfade, live patches,
// and the bounds of its table, memory and outputs.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ZK/core/object.h"
#include "ZK/engine/deline.h"
#include "pipe_harness.h"

namespace {

constexpr int32_t kImpulse = 268435456;  // 2^28
// The tap amplitude 1 is stored as 2^31 - 1, so the product shifted by 31 gives 2^28 - 1. The
// group amplitude 1 is stored as 2^23 - 1, and that product shifted by 23 takes off another 32,
// leaving 268435423.
constexpr int32_t kOnce = 268435423;     // 2^28 through amplitude 1 and ga 1

// Fixture for one delay line with a single group and tap. A test calls build() or sets up its own
// network, runs the pipe, and calls restart() before building again within the same test.
class Deline : public PipeHarness {
protected:
    // One group writing into `out`, one tap; the block length is n.
    void build(int32_t n, const char* tap, const char* extra = "") {
        open(n);
        in = buffer(n);
        // Four samples of storage lie beyond the n that are processed, so a test can see a write
        // past the block.
        out = buffer(n + 4, n);
        // The extra options come after the tap and still act on the same group. A later -gf
        // therefore replaces the 0 given here.
        std::string command = std::string("ZK_Effect_Deline -i %o -g -go %o -gf 0 -ga 1 -d ") + tap + extra;
        ASSERT_EQ(ZK_cmd(command.c_str(), &line, in, &group, out, &tapObject), ZK_OK);
        keep(line);
    }
    // Runs passes with an impulse in the first sample of the first pass; answers the output.
    std::vector<int32_t> impulse(int32_t passes) {
        std::vector<int32_t> got;
        for (int32_t p = 0; p < passes; ++p) {
            // Clears the input before each pass; otherwise the impulse of the first pass would be
            // sent again in the next ones.
            fill(in, 0);
            if (p == 0) in->main[0] = kImpulse;
            pipe->process();
            auto part = read(out, 0, in->capacity);
            got.insert(got.end(), part.begin(), part.end());
        }
        return got;
    }
    // Expected output: silence except for the listed index and value pairs. Each index must be
    // below size.
    static std::vector<int32_t> echo_at(size_t size, std::initializer_list<std::pair<size_t, int32_t>> at) {
        std::vector<int32_t> v(size, 0);
        for (auto [i, x] : at) v[i] = x;
        return v;
    }
    ZK_Buffer *in = nullptr, *out = nullptr;
    ZK_Effect_Deline* line = nullptr;
    ZK_Effect_Deline_Group* group = nullptr;
    ZK_Effect_Deline_Group_Delay* tapObject = nullptr;
    void* sink = nullptr;  // write-backs a test does not look at
};

TEST_F(Deline, EchoTimes) {
    struct Case {
        const char* tap;
        int32_t clock;
        size_t at;
    } cases[] = {
        {"-da 1", 44100, 1},             // delay 0: one sample later
        {"-dt .008 -da 1", 44100, 353},  // trunc(352.8) + 1
        {"-dt 100 -da 1", 44100, 101},   // an integer is samples, whatever the clock
        {"-dt 100 -da 1", 8000, 101},
        {"-dt .008 -da 1", 8000, 65},    // trunc(64.000003) + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tap) + " @" + std::to_string(c.clock));
        // Four passes of 128 give 512 samples. The echo at 353 falls into the third pass, so it
        // also shows that the memory survives from pass to pass.
        build(128, c.tap);
        ZK_cmd("ZK_Effect %o -clock %i", line, c.clock);
        EXPECT_EQ(impulse(4), echo_at(512, {{c.at, kOnce}}));
        restart();
    }
}

TEST_F(Deline, FeedbackHalvesEachRecurrence) {
    // A delay of 9 samples comes out one sample later, so the echoes recur every 10 samples.
    build(64, "-dt 9 -da 1", " -gf 0.5");
    int32_t gf = 0;
    ZK_cmd("ZK_Effect_Deline %o -gf", line, &gf);
    EXPECT_EQ(gf, 4194303);
    const auto got = impulse(2);
    // Each recurrence: S = floor(m * (2^31 - 1) / 2^31), fed back as floor(S * gf / 2^23).
    std::vector<int32_t> expected(128, 0);
    // m is what enters the memory. The feedback is taken from s before the group amplitude is
    // applied, so that amplitude scales the output once and does not build up with each round.
    int64_t m = kImpulse;
    for (size_t at = 10; at < 128; at += 10) {
        const int64_t s = (m * 2147483647) >> 31;
        expected[at] = static_cast<int32_t>((s * 8388607) >> 23);
        m = (s * 4194303) >> 23;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got[20], 134217678) << "about half of " << kOnce;
}

TEST_F(Deline, ModesCombineIntoGroupOutputs) {
    const int32_t v = kOnce;
    struct Case {
        const char* mode;
        int32_t quiet, echoed;  // with 1000 in the buffer beforehand
    } cases[] = {
        {"set", 0, v},          {"add", 1000, 1000 + v}, {"sub", 1000, 1000 - v},
        {"stn", 0, -v},         {"adn", -1000, -(1000 + v)}, {"sbn", -1000, v - 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // With no delay set, the impulse at sample 0 echoes at sample 1 alone. The other samples
        // of the block show what each mode does with a silent result: "set" clears the old 1000,
        // "adn" negates it.
        build(4, "-da 1");
        ZK_cmd("ZK_Effect %o -mode %s", line, c.mode);
        fill(in, {kImpulse, 0, 0, 0});
        fill(out, 1000);
        pipe->process();
        EXPECT_EQ(read(out), (std::vector<int32_t>{c.quiet, c.echoed, c.quiet, c.quiet, 1000, 1000, 1000, 1000}));
        restart();
    }
}

// The same network run in one pass of 256 and in two of 128.
TEST_F(Deline, StateCarriesAcrossPasses) {
    const std::vector<int32_t> x = noise(256, 3, 4);
    // The second group has no -go, so it can only be noticed through what its feedback leaves in
    // the memory. The arguments must follow the order of the bare -g and -d options and the %o in
    // this string.
    const char* network = "ZK_Effect_Deline -i %o -g -go %o -ga .7 -gf -0.4 -d -dt 17 -da .6 -d -dt 40 -da -0.3"
                          " -g -gf .25 -d -dt 5 -da .9 -g -go %o -ga 1 -d -dt 0 -da .5";
    std::vector<int32_t> results[2][2];
    for (int split = 0; split < 2; ++split) {
        const int32_t n = split ? 128 : 256;
        open(n);
        in = buffer(n);
        ZK_Buffer* a = buffer(n);
        ZK_Buffer* b = buffer(n);
        ZK_cmd(network, &line, in, &sink, a, &sink, &sink, &sink, &sink, &sink, b, &sink);
        keep(line);
        for (int32_t p = 0; p < 256 / n; ++p) {
            fill(in, std::vector<int32_t>(x.begin() + p * n, x.begin() + (p + 1) * n));
            pipe->process();
            for (int k = 0; k < 2; ++k) {
                auto part = read(k ? b : a);
                results[split][k].insert(results[split][k].end(), part.begin(), part.end());
            }
        }
        restart();
    }
    EXPECT_EQ(results[0][0], results[1][0]);
    EXPECT_EQ(results[0][1], results[1][1]);
    // Two silent runs would also be equal, so this makes sure the network produced something.
    EXPECT_NE(results[0][0], std::vector<int32_t>(256, 0));
}

// A reset silences what earlier passes left in the memory; one with no pass since the last leaves it
// silent too (it skips the clearing).
TEST_F(Deline, AResetSilencesWhatThePassesLeft) {
    build(128, "-dt 300 -da 1");
    ASSERT_EQ(impulse(1), std::vector<int32_t>(128, 0));  // the echo, due at 301, is still in the memory
    const std::vector<int32_t> silence(ZK_Effect_Deline::kMemory, 0);
    for (int32_t resets = 0; resets < 2; ++resets) {
        pipe->reset();
        EXPECT_EQ(std::vector<int32_t>(line->memory(), line->memory() + ZK_Effect_Deline::kMemory), silence);
    }
    fill(in, 0);
    std::vector<int32_t> after;
    for (int32_t p = 0; p < 4; ++p) {
        pipe->process();
        auto part = read(out, 0, in->capacity);
        after.insert(after.end(), part.begin(), part.end());
    }
    EXPECT_EQ(after, std::vector<int32_t>(512, 0));
}

// Switching the delay line off and on fades its group output across one block, blended by the
// first steady effect that touches the buffer (here a second delay line that only reads it).
TEST_F(Deline, SwitchCrossfadesGroupOutput) {
    const int32_t n = 8;
    build(n, "-da 1");
    ZK_Effect_Deline* reader = nullptr;
    ZK_cmd("ZK_Effect_Deline -i %o", &reader, out);
    keep(reader);
    fill(in, kImpulse);
    // The first pass begins with a 0 from the empty memory. After the second, the output is
    // constant, which makes the blend below easy to compute.
    pipe->process();
    pipe->process();
    EXPECT_EQ(read(out, 0, n), std::vector<int32_t>(n, kOnce));

    std::vector<int32_t> off(n), on(n);
    // The old output has weight n - j and the buffer without the effect, filled with 1000, has
    // weight j. At j = 0 it is still the full echo; at j = 7 it is (7000 + 268435423) / 8 =
    // 33555302.
    for (int32_t j = 0; j < n; ++j) off[j] = static_cast<int32_t>((1000LL * j + int64_t{kOnce} * (n - j)) / n);
    ZK_cmd("ZK_Effect %o -on 0", line);
    fill(out, 1000);
    pipe->process();
    EXPECT_EQ(read(out, 0, n), off) << "from with to without";

    fill(out, 1000);
    pipe->process();  // skipped, and its memory reset
    EXPECT_EQ(read(out, 0, n), std::vector<int32_t>(n, 1000));

    ZK_cmd("ZK_Effect %o -on 1", line);
    // The buffer still holds the 1000 of the skipped pass, so it needs no new fill to serve as the
    // side without the effect.
    pipe->process();
    for (int32_t j = 0; j < n; ++j) on[j] = static_cast<int32_t>(((j ? int64_t{kOnce} : 0) * j + 1000LL * (n - j)) / n);
    EXPECT_EQ(read(out, 0, n), on) << "from without to with; the reset memory gives 0 first";
}

TEST_F(Deline, LivePatchesAndTableLayout) {
    build(4, "-dt 3 -da .5");
    ZK_cmd("ZK_Effect %o -clock 44100", line);
    pipe->process();
    // The pointer is taken once and read again after later rebuilds, so the test relies on the
    // table staying at the same address.
    const int32_t* t = line->table();
    EXPECT_EQ(line->tableLength, 6);
    // A tap takes two words, its delay and its amplitude, here trunc(0.5 * 2147483647) =
    // 1073741823. The group closes with -1, its own amplitude and one more word, and a final 0
    // ends the table.
    EXPECT_EQ((std::vector<int32_t>(t, t + 6)), (std::vector<int32_t>{3, 1073741823, -1, 8388607, 1, 0}));
    // A live "dt" patches the table at once with the value as given, not yet times the clock.
    ZK_cmd("ZK_Effect_Deline %o -g %o -d %o -dt %f -da %f", line, group, tapObject, 0.5, 0.25);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 536870911);
    EXPECT_FALSE(line->ready);
    pipe->process();
    EXPECT_EQ(t[0], 22050) << "rebuilt with the clock";

    // "gc" empties the group; "d" and "dt" rebuild it.
    ZK_cmd("ZK_Effect_Deline %o -g %o -d -d -gc", line, group, &sink, &sink);
    EXPECT_EQ(line->tableLength, 4);
    ZK_cmd("ZK_Effect_Deline %o -g %o -d -dt 2 -da", line, group, &sink, &sink);
    EXPECT_EQ(line->tableLength, 6);
    pipe->process();
    EXPECT_EQ((std::vector<int32_t>(t, t + 2)), (std::vector<int32_t>{2, 0})) << "a bare -da is 0";
}

TEST_F(Deline, DeleteDestroysGroupsAndTaps) {
    // A lambda without captures can still use a static variable. It keeps its value between runs,
    // so it is set to 0 before the hook is installed.
    static int live;
    live = 0;
    zk_object_hook = [](ZK_Object*, bool alive) { live += alive ? 1 : -1; };
    ZK_Effect_Deline* d = nullptr;
    ZK_cmd("ZK_Effect_Deline -g -d -d -g -d", &d, &sink, &sink, &sink, &sink, &sink);
    // One delay line, two groups and three taps.
    EXPECT_EQ(live, 6);
    ZK_cmd("%o -delete", d);
    // The hook is taken off before the check, so objects made or destroyed later do not change the
    // count.
    zk_object_hook = nullptr;
    EXPECT_EQ(live, 0);
}

TEST_F(Deline, TableRefusesWhatDoesNotFit) {
    open(4);
    in = buffer(4);
    ZK_cmd("ZK_Effect_Deline -i %o -g", &line, in, &group);
    keep(line);
    ZK_Effect_Deline_Group_Delay* tap = nullptr;
    // An empty group needs 4 words and each tap 2, so 8190 taps fill the table exactly: 4 + 2 *
    // 8190 = 16384.
    for (int32_t i = 0; i < 8190; ++i) ZK_cmd("ZK_Effect_Deline %o -d -da 1", line, &tap);
    EXPECT_EQ(line->tableLength, 16384);
    ZK_cmd("ZK_Effect_Deline %o -d", line, &tap);
    EXPECT_EQ(tap, nullptr) << "no new tap";
    int32_t amplitude = -1;
    ZK_cmd("ZK_Effect_Deline %o -da 1 -da", line, &amplitude);
    EXPECT_EQ(amplitude, 0) << "no tap to act on";
    // Starts as a valid pointer so the nullptr expected below proves that the refused -g wrote its
    // answer.
    ZK_Effect_Deline_Group* more = group;
    ZK_cmd("ZK_Effect_Deline %o -g", line, &more);
    EXPECT_EQ(more, nullptr) << "no new group";
    EXPECT_EQ(line->tableLength, 16384);
    fill(in, 1);
    pipe->process();
    EXPECT_TRUE(line->table()[16383] == 0 && line->table()[16380] == -1);
}

// A line in use whose table outgrows the small one it starts with: the echoes of the taps it had
// stay, those of the new taps join them, and live patches reach the grown table.
TEST_F(Deline, EchoesCarryOnWhenTheTableGrows) {
    build(8, "-dt 1 -da 1");
    EXPECT_EQ(impulse(1), echo_at(8, {{2, kOnce}}));
    for (int32_t i = 0; i < 130; ++i) ZK_cmd("ZK_Effect_Deline %o -g %o -d -dt 3 -da 0", line, group, &sink);
    ZK_cmd("ZK_Effect_Deline %o -g %o -d -dt 4 -da 1", line, group, &sink);
    ASSERT_GT(line->tableLength, ZK_Effect_Deline::kSmallTable);
    EXPECT_EQ(impulse(1), echo_at(8, {{2, kOnce}, {5, kOnce}}));
    ZK_cmd("ZK_Effect_Deline %o -g %o -d %o -dt 2", line, group, tapObject);
    EXPECT_EQ(line->table()[0], 2) << "patched in the grown table";
    EXPECT_EQ(impulse(1), echo_at(8, {{3, kOnce}, {5, kOnce}}));
}

TEST_F(Deline, ForeignGroupsAndTapsAreNotSelected) {
    build(4, "-da 1");
    ZK_Effect_Deline* other = nullptr;
    ZK_Effect_Deline_Group* foreign = nullptr;
    ZK_cmd("ZK_Effect_Deline -g", &other, &foreign);
    keep(other);
    // The refused group leaves none selected, so the -gf that follows reaches neither delay line.
    ZK_cmd("ZK_Effect_Deline %o -g %o -gf .5", line, foreign);
    EXPECT_EQ(line->currentGroup, nullptr);
    EXPECT_EQ(foreign->feedback, 0);
    ZK_cmd("ZK_Effect_Deline %o -g %o -d %o -da 1", line, group, group);
    EXPECT_EQ(group->currentTap, nullptr) << "a group is not a tap of its own";
    EXPECT_EQ(tapObject->amplitude, 2147483647);
}

// Delays from outside never index outside the memory; a -1 delay does not end its group early.
TEST_F(Deline, AnyDelayStaysInsideTheMemory) {
    open(16);
    in = buffer(16);
    out = buffer(16);
    // The first group collects the extreme delays and has no output. The second must still echo at
    // sample 3, which fails if a delay of -1 is taken for the mark that closes a group.
    const char* network = "ZK_Effect_Deline -i %o -g -ga 1 -d -dt -1 -da 1 -d -dt %f -da 1 -d -dt %f -da 1"
                          " -d -dt %f -da 1 -d -dt 70000 -da 1 -d -dt -70000.5 -da 1 -g -go %o -d -dt 2 -da 1";
    ZK_cmd(network, &line, in, &sink, &sink, &sink, NAN, &sink, 1e30, &sink, -1e30, &sink, &sink, &sink, out, &sink);
    keep(line);
    ZK_cmd("ZK_Effect %o -clock 44100", line);
    fill(in, 0);
    in->main[0] = kImpulse;
    pipe->process();
    EXPECT_EQ(read(out), echo_at(16, {{3, kOnce}}));
}

TEST_F(Deline, ShortGroupOutputTakesTheBlocksLastSamples) {
    open(8);
    in = buffer(8);
    // The output holds four samples of a block of eight and receives samples 4 to 7. The echo at 1
    // is lost and the one at 6 arrives at index 2; the two guards keep their 7.
    out = buffer(6, 4);
    ZK_cmd("ZK_Effect_Deline -i %o -g -go %o -d -da 1", &line, in, &sink, out, &sink);
    keep(line);
    fill(in, {kImpulse, 0, 0, 0, 0, kImpulse, 0, 0});
    fill(out, 7);
    pipe->process();
    EXPECT_EQ(read(out), (std::vector<int32_t>{0, 0, kOnce, 0, 7, 7}));
}

}  // namespace
