// The device base: mode descriptions to the character, the operations' bookkeeping, the instance list.
#include <gtest/gtest.h>

#include <cstring>

#include "ZK/rts/rts.h"

// Exercises the device base without hardware: the text a mode builds from its numbers, the lists
// that the operations fill and empty, and the global list that instances join through a link
// inside themselves. The calls follow a device's life: init, mode, activate, deactivate, free,
// exit. What mode adds is undone by free, and what belongs to the device as a whole goes at exit.
TEST(RtsMode, DescriptionsToTheCharacter) {
    struct Row {
        int32_t rate, bits, channels;
        const char* text;
    };
    // The rate is padded to five characters, so 8000 gives two leading spaces. A zero leaves its
    // part out together with the separator, and channel counts without a word of their own appear
    // as a number and "ch".
    const Row rows[] = {
        {44100, 16, 2, " 44.1 kHz, 16 bit, stereo"},
        {192000, 32, 8, "192.0 kHz, 32 bit, 8 ch"},
        {48000, 24, 4, " 48.0 kHz, 24 bit, quadro"},
        {96000, 32, 1, " 96.0 kHz, 32 bit, mono"},
        {8000, 16, 3, "  8.0 kHz, 16 bit, trio"},
        {0, 16, 2, "16 bit, stereo"},
        {0, 0, 5, "5 ch"},
        {44100, 0, 0, " 44.1 kHz"},
        {0, 0, 0, ""},
    };
    for (const Row& r : rows) {
        ZK_Rts::Mode m(r.rate, 480, r.bits, r.channels);
        EXPECT_STREQ(m.description, r.text) << r.rate << " " << r.bits << " " << r.channels;
    }
}

TEST(Rts, OperationsKeepTheirLists) {
    ZK_Rts rts("a device whose name is far longer than the sixty-three characters that a name holds");
    EXPECT_EQ(std::strlen(rts.name), 63u);
    ZK_Rts::Mode* first = rts.appendMode(48000, 480, 16, 2);
    rts.appendMode(44100, 441, 16, 2);
    // The list takes over the channel made with new; the test never deletes it.
    rts.appendChan(rts.inputs, new ZK_Rts::Chan("Left", 0x1004, 480));
    EXPECT_EQ(rts.init(), ZK_OK);
    EXPECT_EQ(rts.modeAt(1)->rate, 44100);
    EXPECT_EQ(rts.modeAt(2), nullptr);
    EXPECT_EQ(rts.mode(first), ZK_OK);
    EXPECT_EQ(rts.current, first);
    rts.appendChan(rts.outputs, new ZK_Rts::Chan("Left front", 0x1004, 480));
    EXPECT_EQ(rts.activate(), ZK_OK);
    EXPECT_TRUE(rts.active);
    EXPECT_EQ(rts.deactivate(), ZK_OK);
    EXPECT_FALSE(rts.active);
    EXPECT_EQ(rts.reserved(), ZK_OK);
    // Ends the chosen mode: current and the outputs go, while inputs and modes stay so that
    // another mode could be started.
    EXPECT_EQ(rts.free(), ZK_OK);
    EXPECT_EQ(rts.current, nullptr);
    EXPECT_EQ(rts.outputs.count, 0);
    EXPECT_EQ(rts.inputs.count, 1);
    EXPECT_EQ(rts.modes.count, 2);
    EXPECT_EQ(rts.exit(), ZK_OK);
    EXPECT_EQ(rts.inputs.count, 0);
    EXPECT_EQ(rts.modes.count, 0);
}

TEST(Rts, AnInstanceLeavesTheListWhenDestroyed) {
    // Counted relative to the start, since the list is global and may already hold other
    // instances.
    const int32_t before = ZK_Rts_instances.count;
    {
        ZK_Rts rts("listed");
        ZK_Rts_instances.insert(&rts.instanceLink);
        EXPECT_EQ(ZK_Rts_instances.count, before + 1);
    }
    EXPECT_EQ(ZK_Rts_instances.count, before);
}
