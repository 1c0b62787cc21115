// The parameter path as hosts drive it: a value recorded at once on any thread, taken by the engine
// at the next block start (whole, for a loaded program), shown by the editor on its own side, and
// never a wait or an allocation on the caller's thread or the audio thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/gui/wid_knob.h"
#include "ZK/gui/win.h"
#include "alloc_counter.h"
#include "app/param.h"
#include "fake_host.h"
#include "held_elsewhere.h"
#include "plugin/editor.h"

namespace {

ZK_Win& window_of(AEffect* e) { return *static_cast<ZK_Main_Vst_Editor*>(instance_of(e)->getEditor())->window(); }

// "Prefilter frequency" (17) sets D3's centre frequency: an engine value a test can read.
float prefilter_frequency(ZK_Application& app) {
    float f = -1;
    ZK_cmd("ZK_Effect_Bapass %o -f", app.effect(zk_fx_D(3)), &f);
    return f;
}

// Whether a parameter's knob shows the value (the frame for it: knobs show values in steps).
bool knob_shows(ZK_Application& app, int32_t record, float value) {
    const auto* knob = static_cast<ZK_Wid_Knob*>(app.widgets[zk_record_widget[record]]);
    return knob->frame.load() == knob->frameFor(value);
}

void run_block(AEffect* e, int32_t frames, std::vector<float>& left, std::vector<float>& right) {
    std::vector<float> in(static_cast<size_t>(frames), 0.25f);
    left.assign(static_cast<size_t>(frames), NAN);
    right.assign(static_cast<size_t>(frames), NAN);
    float* ins[] = {in.data()};
    float* outs[] = {left.data(), right.data()};
    e->processReplacing(e, ins, outs, frames);
}

void run_block(AEffect* e, int32_t frames = 64) {
    std::vector<float> l, r;
    run_block(e, frames, l, r);
}

// Whether the engine has applied exactly what is recorded, for every host parameter.
bool engine_holds_recorded(ZK_Application& app) {
    for (int32_t n = 0; n < zk_host_param_count; ++n)
        if (app.records[n]->bits() != app.records[n]->recordedBits()) return false;
    return true;
}

TEST(ParameterPath, SetParameterNeverWaitsForAPaintAndAnswersAtOnce) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    // A paint holds the lock until the host's calls have returned.
    held_elsewhere paint(window_of(e).paintLock());
    // A knob, a section switch, the speaker type and the preset name: each with widgets of its own.
    for (auto [index, x] : {std::pair{kPrefilterFrequency, 0.25f}, {kOverdriveState, 0.0f}, {kSpeakerType, 0.6f},
                            {kPresetName, 1.0f}})
        e->setParameter(e, index, x);
    const float answered = e->getParameter(e, kPrefilterFrequency);
    const std::string display = text_of(e, effGetParamDisplay, kPrefilterFrequency, 8);
    const int32_t program = app.currentProgram.load();
    paint.release();
    EXPECT_FALSE(paint.gaveUp());
    EXPECT_EQ(answered, 0.25f);
    EXPECT_EQ(display, "525.000");
    EXPECT_EQ(program, 14);
    EXPECT_EQ(e->getParameter(e, kOverdriveState), 0.0f);
    EXPECT_FALSE(knob_shows(app, kPrefilterFrequency, 525.0f)) << "the widget is the editor's to change";
    dispatch(e, effEditIdle);
    EXPECT_TRUE(knob_shows(app, kPrefilterFrequency, 525.0f));
    dispatch(e, effEditClose);
    fake_host_stop(e);
}

TEST(ParameterPath, ResumedTheEngineTakesChangesAtTheNextBlockStart) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    const float before = prefilter_frequency(app);
    ASSERT_NE(before, 1500.0f);
    e->setParameter(e, kPrefilterFrequency, 1.0f);
    EXPECT_EQ(e->getParameter(e, kPrefilterFrequency), 1.0f);
    EXPECT_EQ(prefilter_frequency(app), before) << "no block has started";
    run_block(e, 0);
    EXPECT_EQ(prefilter_frequency(app), 1500.0f);
    // Suspended, no block can run: a change reaches the engine where it is made.
    dispatch(e, effMainsChanged, 0, 0);
    e->setParameter(e, kPrefilterFrequency, 0.0f);
    EXPECT_EQ(prefilter_frequency(app), 200.0f);
    dispatch(e, effMainsChanged, 0, 1);
    e->setParameter(e, kPrefilterFrequency, 1.0f);
    EXPECT_EQ(prefilter_frequency(app), 200.0f);
    run_block(e, 0);
    EXPECT_EQ(prefilter_frequency(app), 1500.0f);
    fake_host_stop(e);
}

TEST(ParameterPath, ABlockWhileAnotherThreadHoldsTheEngineIsSilentAndWaitsForNothing) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    run_block(e, 512);
    run_block(e, 512);
    e->setParameter(e, kPrefilterFrequency, 1.0f);
    std::vector<float> left, right;
    held_elsewhere engine([&app] { return app.ownEngine(); });
    run_block(e, 64, left, right);
    engine.release();
    EXPECT_FALSE(engine.gaveUp());
    EXPECT_EQ(std::count(left.begin(), left.end(), 0.0f) + std::count(right.begin(), right.end(), 0.0f), 128);
    EXPECT_NE(prefilter_frequency(app), 1500.0f) << "the change waits for a block that has the engine";
    run_block(e, 64, left, right);
    EXPECT_EQ(prefilter_frequency(app), 1500.0f);
    EXPECT_NE(std::count(left.begin(), left.end(), 0.0f), 64) << "a block that runs is not silent";
    fake_host_stop(e);
}

TEST(ParameterPath, AProgramLoadReachesTheEngineWholeWithItsFade) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    run_block(e, 512);
    run_block(e, 512);
    ASSERT_EQ(app.fadeCounter.load(), 2);
    ASSERT_TRUE(engine_holds_recorded(app));
    app.currentProgram = 9;
    app.loadProgram();
    EXPECT_EQ(app.fadeCounter.load(), 2) << "the fade starts with the block that takes the program";
    EXPECT_FALSE(engine_holds_recorded(app));
    // A host value after the load is part of what the block takes.
    e->setParameter(e, kPrefilterFrequency, 1.0f);
    std::vector<float> left, right;
    run_block(e, 64, left, right);
    EXPECT_TRUE(engine_holds_recorded(app));
    EXPECT_EQ(app.records[kPrefilterFrequency]->r(), 1500.0f);
    EXPECT_EQ(app.fadeCounter.load(), 1) << "faded out once";
    EXPECT_EQ(left[63], 0.0f) << "the fade out ends in silence";
    fake_host_stop(e);
}

TEST(ParameterPath, ApplyingAtTheBlockStartAllocatesNothing) {
    AEffect* e = fake_host_start(44100.0f, 64, &quiet_host);
    ZK_Application& app = instance_of(e)->app;
    run_block(e);
    std::vector<float> in(64, 0.25f), left(64), right(64);
    float* ins[] = {in.data()};
    float* outs[] = {left.data(), right.data()};
    size_t allocations = 0;
    // Every parameter at both ends and in between, each taken by a block of its own; then every
    // program.
    for (int32_t n = 0; n < zk_host_param_count; ++n) {
        for (float x : {0.0f, 1.0f, 0.37f}) {
            e->setParameter(e, n, x);
            const allocation_scope scope;
            e->processReplacing(e, ins, outs, 64);
            allocations += scope.count();
        }
    }
    for (int32_t p = 0; p < zk_program_count; ++p) {
        app.currentProgram = p;
        app.loadProgram();
        const allocation_scope scope;
        e->processReplacing(e, ins, outs, 64);
        allocations += scope.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(engine_holds_recorded(app));
    fake_host_stop(e);
}

// Under ThreadSanitizer this is the test that counts: the audio thread processes while a host thread
// sends values and reads texts, and the editor's thread shows, paints and loads programs and presets.
TEST(ParameterPath, ChangesFromOtherThreadsWhileProcessingAndPainting) {
    const std::string preset = ::testing::TempDir() + "parameter_path.ruxa";
    AEffect* e = fake_host_start(44100.0f, 64, &quiet_host);
    ZK_Application& app = instance_of(e)->app;
    app.currentProgram = 11;
    app.loadProgram();
    ASSERT_EQ(app.savePresetPath(preset.c_str()), nullptr);
    dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(1));

    std::atomic<bool> audioDone{false};
    std::atomic<int32_t> nonFinite{0};
    std::thread audio([&] {
        std::vector<float> in(64), left(64), right(64);
        float* ins[] = {in.data()};
        float* outs[] = {left.data(), right.data()};
        for (int32_t block = 0; block < 600; ++block) {
            for (int32_t i = 0; i < 64; ++i) in[i] = 0.5f * std::sin(0.07f * static_cast<float>(block * 64 + i));
            e->processReplacing(e, ins, outs, 64);
            for (int32_t i = 0; i < 64; ++i) nonFinite += !std::isfinite(left[i]) || !std::isfinite(right[i]);
        }
        audioDone = true;
    });
    std::thread automation([&] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> index(0, zk_host_param_count - 1);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        char text[8];
        while (!audioDone) {
            const int32_t n = index(random);
            e->setParameter(e, n, value(random));
            (void)e->getParameter(e, n);
            dispatch(e, effGetParamDisplay, n, 0, text);
        }
    });
    std::thread editor([&] {
        ZK_Win& window = window_of(e);
        for (int32_t round = 0; !audioDone; ++round) {
            dispatch(e, effEditIdle);
            window.redraw(ZK_Rect{0, 0, window.width, window.height});
            if (round % 8 == 0) {
                app.currentProgram = round / 8 % zk_program_count;
                app.loadProgram();
            } else if (round % 8 == 4) {
                EXPECT_EQ(app.loadPresetPath(preset.c_str()), nullptr);
            }
        }
    });
    audio.join();
    automation.join();
    editor.join();
    EXPECT_EQ(nonFinite.load(), 0);
    // Everything recorded reaches the engine with the next block, and the editor with its next idle.
    run_block(e);
    EXPECT_TRUE(engine_holds_recorded(app));
    dispatch(e, effEditIdle);
    EXPECT_TRUE(knob_shows(app, kPrefilterFrequency, app.records[kPrefilterFrequency]->recordedReal()));
    dispatch(e, effEditClose);
    fake_host_stop(e);
    std::remove(preset.c_str());
}

}  // namespace
