// The plug-in on one thread, as a strict host drives it: every sample rate from 1 Hz to 384 kHz, every
// factory program, block sizes from none to 16384, inputs far outside full scale, suspend and resume at
// new rates mid-stream, and 200 instances made and closed. Every block: finite output, nothing written
// past it, its input untouched, no allocation and no wait; from input within full scale, nothing above
// +6 dBFS.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "validator_signals.h"

namespace {
using namespace validator;

// The probe counts what the plug-in itself does: its constructor allocates and takes a lock (which only
// a probe that sees every lock can count: on Windows there is no other thread to contend for it).
TEST(Validator, ProbeCountsThePluginsOwnCalls) {
    std::string error;
    thread_probe::arm();
    AEffect* e = validator_create(error);
    const thread_probe_counts seen = thread_probe::disarm();
    ASSERT_NE(e, nullptr) << error;
    EXPECT_GT(seen.allocations, 100);
    if (thread_probe::seesEveryLock) {
        EXPECT_GT(seen.waits, 0);
    }
    e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
}

// The +6 dBFS bound is for input at a guitar's level: the clean program gives dense full-scale input up to
// about +14 dBFS (at 8 kHz), within the engine's headroom; that must stay finite, clean and off the ceiling.
TEST(Validator, EveryRateGivesFiniteOutputAndGuitarLevelsStayWithinSixDecibels) {
    const float rates[] = {1.0f, 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 44100.9f, 48000.0f,
                           88200.0f, 96000.0f, 176400.0f, 192000.0f, 384000.0f};
    std::mt19937 rng(1);
    std::vector<float> scratch;
    for (float rate : rates) {
        for (const input_kind* input : {&guitar_level(), &input_kinds()[1]}) {
            validator_instance plugin(1024);
            ASSERT_TRUE(plugin.made()) << plugin.error();
            plugin.start(rate, 1024);
            block_report report;
            stream(plugin, *input, 16384, [&] { return std::uniform_int_distribution<int32_t>(0, 1024)(rng); }, rng,
                   report, scratch);
            EXPECT_TRUE(report.clean())  << rate << " Hz, " << input->name << ": " << report.describe();
            EXPECT_LE(report.peak, input == &guitar_level() ? six_db : ceiling) << rate << " Hz, " << input->name;
        }
    }
}

TEST(Validator, BlockSizesFromNoneToSixteenThousand) {
    const int32_t sizes[] = {0, 1, 2, 3, 31, 511, 512, 513, 4096, 16384};
    std::mt19937 rng(2);
    std::vector<float> scratch;
    for (int32_t size : sizes) {
        validator_instance plugin(16384);
        ASSERT_TRUE(plugin.made()) << plugin.error();
        plugin.start(44100.0f, size > 0 ? size : 512);
        block_report report;
        // At least three calls, and enough of the small ones to pass a few sub-blocks of the engine.
        const int64_t frames = std::max<int64_t>(3 * static_cast<int64_t>(size), 1536);
        stream(plugin, guitar_level(), frames, [&] { return size; }, rng, report, scratch);
        EXPECT_TRUE(report.clean()) << "blocks of " << size << ": " << report.describe();
        EXPECT_LE(report.peak, six_db) << "blocks of " << size << ": " << report.describe();
    }
}

TEST(Validator, HostileInputsGiveFiniteOutput) {
    std::mt19937 rng(3);
    std::vector<float> scratch;
    for (const input_kind& kind : input_kinds()) {
        validator_instance plugin(2048);
        ASSERT_TRUE(plugin.made()) << plugin.error();
        plugin.start(48000.0f, 2048);
        block_report report;
        stream(plugin, kind, 8192, [&] { return std::uniform_int_distribution<int32_t>(1, 2048)(rng); }, rng, report,
               scratch);
        EXPECT_TRUE(report.clean()) << kind.name << ": " << report.describe();
    }
}

// An amplifier falls silent when the guitar does: no state left ringing on its own after loud input.
TEST(Validator, OutputFallsSilentAfterTheInputStops) {
    const float rates[] = {11025.0f, 44100.0f, 96000.0f};
    const input_kind loud{"a mixture at -3 dBFS", true,
                          [](int64_t i, std::mt19937& rng) { return 0.7f * mixture(i, rng); }};
    std::mt19937 rng(5);
    std::vector<float> scratch;
    for (float rate : rates) {
        validator_instance plugin(512);
        ASSERT_TRUE(plugin.made()) << plugin.error();
        plugin.start(rate, 512);
        block_report playing, fading, after;
        stream(plugin, loud, 8192, [] { return 512; }, rng, playing, scratch);
        stream(plugin, input_kinds()[0], static_cast<int64_t>(2 * rate), [] { return 512; }, rng, fading, scratch);
        stream(plugin, input_kinds()[0], static_cast<int64_t>(rate / 4), [] { return 512; }, rng, after, scratch);
        EXPECT_TRUE(playing.clean() && fading.clean() && after.clean()) << rate << " Hz";
        EXPECT_LT(after.peak, 1e-3f) << rate << " Hz, 2 s after the input stopped: " << after.describe();
    }
}

// Hosts suspend, change the rate and resume between two blocks of a running stream.
TEST(Validator, SuspendResumeAndRateChangesMidStream) {
    const float rates[] = {44100.0f, 8000.0f, 384000.0f, 1.0f, 96000.0f, 44100.9f, 22050.0f, 48000.0f, 44100.0f};
    std::mt19937 rng(4);
    std::vector<float> scratch;
    validator_instance plugin(4096);
    ASSERT_TRUE(plugin.made()) << plugin.error();
    plugin.start(rates[0], 4096);
    for (int round = 0; round < 2; ++round) {
        for (float rate : rates) {
            plugin.restart(rate);
            block_report report;
            stream(plugin, guitar_level(), 3000, [&] { return std::uniform_int_distribution<int32_t>(0, 4096)(rng); },
                   rng, report, scratch);
            EXPECT_TRUE(report.clean()) << "after a change to " << rate << " Hz: " << report.describe();
            EXPECT_LE(report.peak, six_db) << "after a change to " << rate << " Hz: " << report.describe();
        }
    }
}

TEST(Validator, TwoHundredInstancesMadeAndClosed) {
    std::vector<float> input(512, 0.5f);
    block_report report;
    for (int n = 0; n < 200; ++n) {
        validator_instance plugin(512);
        ASSERT_TRUE(plugin.made()) << n << ": " << plugin.error();
        plugin.start(44100.0f, 512);
        plugin.process(input.data(), 512, report);
    }
    EXPECT_TRUE(report.clean()) << report.describe();
}

}  // namespace
