/*
 * Checks how effect options behave when set through command text, how the six combine modes
 * calculate and wrap, and how an effect's output is blended in or out when it is switched while a
 * pipe runs. In the pipe tests one pass goes from the writer, which adds 1600 to b, to the reader,
 * which copies b into out, so out shows what the blend made of b. The expected values need the
 * writer to run before the reader within the same pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"
#include "engine/test_effects.h"

namespace {

// Replaces the inherited update() with a tally, so a test can tell which options trigger it.
class Counting : public ConstantWriter {
public:
    int updates = 0;
    void update() override { ++updates; }
};

// The object fills the %o and the trailing query stores its answer in t; if nothing is stored, the
// fallback avoids building a string from null.
std::string query_text(ZK_Object* o, const char* command) {
    const char* t = nullptr;
    ZK_cmd(command, o, &t);
    return t ? t : "<none>";
}

TEST(EffectOptions, ModeClockOn) {
    Counting e;
    struct Case {
        const char* mode;
        const char* answer;
    };
    // One effect runs through these rows in order, so the mode carries over: "xyz" arrives while
    // the mode is "set".
    const Case cases[] = {{"sbn", "sbn"}, {"set", "set"}, {"Set", "set"}, {"xyz", "set"}, {"adn", "adn"}, {"add", "add"}};
    for (const Case& c : cases) {
        std::string cmd = std::string("ZK_Effect %o -mode ") + c.mode + " -mode";
        EXPECT_EQ(query_text(&e, cmd.c_str()), c.answer) << c.mode;
    }
    int32_t clock = 0;
    ZK_cmd("ZK_Effect %o -clock 44100.9 -clock", &e, &clock);
    EXPECT_EQ(clock, 44100);
    // Still 1 after six mode commands and one clock command: setting the mode does not call
    // update().
    EXPECT_EQ(e.updates, 1);
    ZK_cmd("ZK_Effect %o -clock 44100.9", &e);
    EXPECT_EQ(e.updates, 2) << "the same clock again updates again";
    // Starts at -1 so that a query which stores nothing cannot pass for 0.
    int32_t on = -1;
    ZK_cmd("ZK_Effect %o -on 0 -on", &e, &on);
    EXPECT_EQ(on, 0);
    ZK_cmd("ZK_Effect %o -on 5 -on", &e, &on);
    EXPECT_EQ(on, 1);
}

TEST(Combine, SixModesWrap) {
    struct Case {
        int32_t mode, o, v, expected;
    };
    // With o = 5 and v = 7, SBN gives v - o = 2 and ADN gives -(o + v) = -12. The later rows wrap
    // in 32 bits: negating INT32_MIN yields INT32_MIN again.
    const Case cases[] = {
        {ZK_MODE_SET, 5, 7, 7}, {ZK_MODE_ADD, 5, 7, 12}, {ZK_MODE_SUB, 5, 7, -2}, {ZK_MODE_STN, 5, 7, -7},
        {ZK_MODE_ADN, 5, 7, -12}, {ZK_MODE_SBN, 5, 7, 2},
        {ZK_MODE_ADD, INT32_MAX, 1, INT32_MIN}, {ZK_MODE_STN, 0, INT32_MIN, INT32_MIN},
        {ZK_MODE_SUB, INT32_MIN, 1, INT32_MAX}, {ZK_MODE_ADN, INT32_MAX, 1, INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(zk_combine(c.mode, c.o, c.v), c.expected) << c.mode;
}

// A pipe of n samples: a writer in "add" mode on b, then a steady reader copying b into out.
class Crossfade : public ::testing::Test {
protected:
    static constexpr int32_t n = 16;
    void SetUp() override {
        ZK_cmd("ZK_Soundpipe -bl %i", &pipe, n);
        ZK_cmd("ZK_Buffer -t b", &b);
        ZK_cmd("ZK_Buffer -t out", &out);
        writer = new ConstantWriter;
        reader = new Reader;
        writer->out = b;
        writer->v = 1600;
        writer->mode = ZK_MODE_ADD;
        reader->in = b;
        reader->out = out;
        ZK_Soundpipe::setCurrent(nullptr);
    }
    // The effects hold pointers to the buffers, so they go first and the pipe last.
    void TearDown() override {
        delete reader;
        delete writer;
        delete out;
        delete b;
        delete pipe;
    }
    // Needed before a pass whose values are checked, because the writer adds to what b holds:
    // without a refill 1700 would become 3300.
    void fill_b(int32_t v) {
        for (int32_t j = 0; j < n; ++j) b->main[j] = v;
    }
    ZK_Soundpipe* pipe = nullptr;
    ZK_Buffer* b = nullptr;
    ZK_Buffer* out = nullptr;
    ConstantWriter* writer = nullptr;
    Reader* reader = nullptr;
};

TEST_F(Crossfade, SwitchOnFadesInAcrossTheBlock) {
    // Both flags are cleared so the effect starts fully off; differing flags would mean a switch
    // in progress.
    writer->onRequested = writer->onCurrent = false;
    fill_b(100);
    pipe->process();
    EXPECT_EQ(writer->processed, 0) << "an effect that is off is skipped";
    ZK_cmd("ZK_Effect %o -on 1", writer);
    fill_b(100);
    pipe->process();
    // For j = 4 this is 100 + 1600 * 4 / 16 = 500, and for j = 15 it is 1600.
    for (int32_t j = 0; j < n; ++j)
        EXPECT_EQ(out->main[j], 100 + 1600 * j / n) << "old content at 0, (n-1)/n of the new at n-1; j=" << j;
    fill_b(100);
    pipe->process();
    for (int32_t j = 0; j < n; ++j) EXPECT_EQ(out->main[j], 1700) << "steady afterwards";
}

TEST_F(Crossfade, SwitchOffProcessesOnceMoreThenResetsAndSkips) {
    fill_b(100);
    pipe->process();
    EXPECT_EQ(out->main[0], 1700);
    ZK_cmd("ZK_Effect %o -on 0", writer);
    fill_b(100);
    pipe->process();
    EXPECT_EQ(writer->processed, 2) << "processed once more while switching off";
    EXPECT_EQ(writer->resets, 1);
    // For j = 4 this is (400 + 1700 * 12) / 16 = 1300, and for j = 15 it is 200.
    for (int32_t j = 0; j < n; ++j) EXPECT_EQ(out->main[j], (100 * j + 1700 * (n - j)) / n) << "from with to without; j=" << j;
    fill_b(100);
    pipe->process();
    EXPECT_EQ(writer->processed, 2) << "then skipped";
    EXPECT_EQ(writer->resets, 1);
    EXPECT_EQ(out->main[n - 1], 100);
    ZK_cmd("ZK_Effect %o -on 1", writer);
    // b is not refilled here, since only the count of processed passes is checked.
    pipe->process();
    EXPECT_EQ(writer->processed, 3) << "switched on again it runs from its reset state";
}

TEST_F(Crossfade, PendingBlendNobodyTriggersIsDropped) {
    // Without the steady reader the switch-on blend is never triggered: b keeps "without".
    reader->onRequested = reader->onCurrent = false;
    writer->onRequested = writer->onCurrent = false;
    ZK_cmd("ZK_Effect %o -on 1", writer);
    fill_b(100);
    pipe->process();
    // During the switch main keeps the 100 without the effect, while shadow receives 100 + 1600.
    EXPECT_EQ(b->main[n - 1], 100);
    EXPECT_EQ(b->shadow[n - 1], 1700);
}

TEST_F(Crossfade, SwitchingEffectGetsTheSameShadowForEqualBuffers) {
    writer->onRequested = false;  // switching off: direction -1
    int32_t* first = writer->accessBuffer(b);
    int32_t* second = writer->accessBuffer(b);
    EXPECT_EQ(first, b->shadow);
    EXPECT_EQ(first, second);
    EXPECT_EQ(writer->accessBuffer(nullptr), nullptr);
}

}  // namespace
