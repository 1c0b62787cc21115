// The plug-in as a host sees it, through the entry point only.
#include <gtest/gtest.h>

#include <cstring>

#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"
#include "fake_host.h"

namespace {

// Construction depends on the host's answer to the version question. A zero answer gives no
// instance. The real version is put back before the null callback is tried, so that the second
// refusal has only the missing callback as its cause, and because the variable is shared and later
// constructions need it.
TEST(PluginHost, NoInstanceForACallerThatIsNoHost) {
    fake_host_version = 0;
    EXPECT_EQ(VSTPluginMain(&fake_host), nullptr);
    fake_host_version = kVstVersion;
    EXPECT_EQ(VSTPluginMain(nullptr), nullptr);
}

TEST(PluginHost, FixedAnswers) {
    // The call log outlives a single test. Without clearing it, entry 0 could be left from an
    // earlier instance and the check on the first opcode would say nothing about this constructor.
    fake_host_calls().clear();
    AEffect* e = VSTPluginMain(&fake_host);
    ASSERT_NE(e, nullptr);
    // The constructor asked for the version, then for the editor's size.
    ASSERT_GE(fake_host_calls().size(), 2u);
    EXPECT_EQ(fake_host_calls()[0].opcode, audioMasterVersion);
    // Each size request overwrites the flag, so the last one decides. Width travels in index and
    // height in value, the same 858 by 280 that the editor's rectangle reports.
    bool sized = false;
    for (const fake_host_call& c : fake_host_calls())
        if (c.opcode == audioMasterSizeWindow) sized = c.index == 858 && c.value == 280;
    EXPECT_TRUE(sized);

    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->numParams, 45);
    EXPECT_EQ(e->numInputs, 1);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->uniqueID, 0x30643631);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->initialDelay, 0);
    // The flags are compared as a whole, not bit by bit: an additional flag, such as one
    // announcing chunks, fails here too and would contradict the chunk answers below.
    EXPECT_EQ(e->flags, effFlagsHasEditor | effFlagsCanReplacing);

    EXPECT_EQ(text_of(e, effGetEffectName, 0, kVstMaxEffectNameLen), "Korvessa Emulation");
    EXPECT_EQ(text_of(e, effGetProductString, 0, kVstMaxProductStrLen), "Ruxa Sound Korvessa Valve Amp 1");
    EXPECT_EQ(text_of(e, effGetVendorString, 0, kVstMaxVendorStrLen), ZK_Main_Vst::vendorString);
    EXPECT_EQ(dispatch(e, effGetVendorVersion), 1000);
    EXPECT_EQ(dispatch(e, effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ(dispatch(e, effGetVstVersion), 2400);
    // A writable array, because the dispatcher's pointer argument is not const. In VST 2 an answer
    // of 0 means "don't know", which differs from the explicit no of -1.
    char question[] = "receiveVstEvents";
    EXPECT_EQ(dispatch(e, effCanDo, 0, 0, question), 0);

    EXPECT_EQ(text_of(e, effGetProgramName, 0, kVstMaxProgNameLen), "Default program");
    // Prefilled with 'x', so the comparison holds only if the plug-in writes both the text and its
    // terminator. Index 5 and value 9 name no existing program, yet the call still answers 1.
    std::vector<char> name(kVstMaxProgNameLen, 'x');
    EXPECT_EQ(dispatch(e, effGetProgramNameIndexed, 5, 9, name.data()), 1);
    EXPECT_STREQ(name.data(), "Default program");
    EXPECT_EQ(text_of(e, effGetProgramNameIndexed, 1234, kVstMaxProgNameLen), "Default program");
    // With one program there is nothing to switch to: asking for 5 leaves the current program at
    // 0. Renaming it is ignored in the same way.
    dispatch(e, effSetProgram, 0, 5);
    EXPECT_EQ(dispatch(e, effGetProgram), 0);
    char newName[] = "Mine";
    dispatch(e, effSetProgramName, 0, 0, newName);
    EXPECT_EQ(text_of(e, effGetProgramName, 0, kVstMaxProgNameLen), "Default program");

    // No chunks: the application keeps no state block.
    void* chunk = reinterpret_cast<void*>(1);
    // The pointer starts out non-null, so finding null afterwards proves that the call itself
    // cleared it. A host that looks at the pointer rather than the returned size also sees that
    // there is no data.
    EXPECT_EQ(dispatch(e, effGetChunk, 0, 0, &chunk), 0);
    EXPECT_EQ(chunk, nullptr);
    char block[64] = {};
    EXPECT_EQ(dispatch(e, effSetChunk, 0, sizeof block, block), 0) << "nothing of a chunk is taken";

    // The parameter texts of the host, each cut to 7 characters in an 8-byte buffer.
    EXPECT_EQ(text_of(e, effGetParamName, kSplitFrequency, kVstMaxParamStrLen), "Split f");
    EXPECT_EQ(text_of(e, effGetParamLabel, kAmplitudeSource, kVstMaxParamStrLen), "LF/HF");
    e->setParameter(e, kSpeakerType, 1.0f);
    // A stepped parameter does not read back the value set. 1.0 selects type 7, the last of eight,
    // and comes back as 7.5 / 8 = 0.9375, the middle of that step.
    EXPECT_EQ(e->getParameter(e, kSpeakerType), 0.9375f);
    EXPECT_EQ(text_of(e, effGetParamDisplay, kSpeakerType, kVstMaxParamStrLen), "7 ");
    dispatch(e, effClose);
}

// Hosts that ask for a parameter's properties show its whole name rather than the 7 characters.
TEST(PluginHost, ParameterPropertiesGiveTheFullNames) {
    AEffect* e = VSTPluginMain(&fake_host);
    ASSERT_NE(e, nullptr);
    // The short labels are also what effGetParamName returns, so each row ties the two queries
    // together. Only the integer parameters carry a range; the switch and the real ones leave both
    // ends at 0.
    struct { int32_t index; const char* label; const char* shortLabel; int32_t flags, min, max; } rows[] = {
        {kAmplitudeDetectorFrequency, "Amplitude detector frequency", "DetFreq", 0, 0, 0},
        {kOverdriveKnee, "Knee", "DrvKnee", 0, 0, 0},
        {kMainOutput, "Output", "MainOut", 0, 0, 0},
        {kSpeakerState, "Speaker state", "Speaker", kVstParameterIsSwitch, 0, 0},
        {kSpeakerType, "Speaker type", "SpkType", kVstParameterUsesIntegerMinMax, 0, 7},
        {kPresetName, "Preset name", "Preset", kVstParameterUsesIntegerMinMax, 0, 14},
    };
    for (const auto& r : rows) {
        // Fresh and zeroed for each row, so that a range or flag from the row before cannot make a
        // later one pass.
        VstParameterProperties p{};
        ASSERT_EQ(dispatch(e, effGetParameterProperties, r.index, 0, &p), 1) << r.index;
        EXPECT_STREQ(p.label, r.label);
        EXPECT_STREQ(p.shortLabel, r.shortLabel);
        EXPECT_EQ(p.flags, r.flags) << r.index;
        EXPECT_EQ(p.minInteger, r.min) << r.index;
        EXPECT_EQ(p.maxInteger, r.max) << r.index;
        EXPECT_EQ(text_of(e, effGetParamName, r.index, kVstMaxParamStrLen), r.shortLabel);
    }
    VstParameterProperties none{};
    // The count is one past the last valid index. Both this and a null destination must be
    // answered with 0 and not written to.
    EXPECT_EQ(dispatch(e, effGetParameterProperties, zk_host_param_count, 0, &none), 0);
    EXPECT_EQ(dispatch(e, effGetParameterProperties, kLimiterState, 0, nullptr), 0);
    dispatch(e, effClose);
}

TEST(PluginHost, EditorRectBeforeOpenAndAcrossOpenClose) {
    AEffect* e = fake_host_start();
    ERect* rect = nullptr;
    // The host passes the address of a pointer and the plug-in points it at a rectangle of its
    // own, which must be available before the editor is opened, since hosts size their window from
    // it.
    EXPECT_EQ(dispatch(e, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 280);
    EXPECT_EQ(rect->right, 858);
    dispatch(e, effEditClose);  // without an open: nothing attached, nothing breaks
    EXPECT_EQ(dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(0x1234)), 1);
    dispatch(e, effEditIdle);
    dispatch(e, effEditClose);
    // The second open shows that closing leaves the editor in a state from which it can be opened
    // again.
    EXPECT_EQ(dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(0x1234)), 1);
    dispatch(e, effEditClose);
    fake_host_stop(e);
}

// The fraction is dropped, not rounded: 44100.9 becomes 44100 where rounding would give 44101. The
// two oversampled effects get eight times the truncated rate, 8 * 44100 = 352800.
TEST(PluginHost, SampleRateIsBroadcastTruncated) {
    AEffect* e = fake_host_start(44100.9f);
    ZK_Application& app = instance_of(e)->app;
    EXPECT_EQ(app.clock, 44100);
    int oversampled = 0, seen = 0;
    for (int32_t n = 0; n < zk_effect_count; ++n) {
        ZK_Effect* fx = app.effect(n);
        if (!fx) continue;
        ++seen;
        const bool over = n == zk_fx_D(11) || n == zk_fx_D(12);
        EXPECT_EQ(fx->clock, over ? 352800 : 44100) << "effect " << n;
        oversampled += over;
    }
    // The loop skips null slots, so this count is what proves that no slot was empty. The count of
    // two then shows that both oversampled effects were really met.
    EXPECT_EQ(seen, zk_effect_count);
    EXPECT_EQ(oversampled, 2);
    fake_host_stop(e);
}

TEST(PluginHost, BlockProcessingThroughTheInstance) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    // 1300 frames: the last pass was 276 long, the oversampled buffers eight times that.
    std::vector<float> in(1300, 0.0f), l(1300), r(1300);
    // 1300 frames split into 512, 512 and 276, so the last pass starts at frame 1024. Each pass
    // overwrites the input buffer, and only samples from there on can still be read from it after
    // the call.
    in[1024] = 1.5f;
    in[1025] = -3.0f;
    in[1026] = std::numeric_limits<float>::quiet_NaN();
    float* ins[] = {in.data()};
    float* outs[] = {l.data(), r.data()};
    e->processReplacing(e, ins, outs, 1300);
    EXPECT_EQ(app.pipe->blockLength, 276);
    EXPECT_EQ(app.buffer(zk_buf_dist_over)->length, 2208);
    EXPECT_EQ(app.buffer(zk_buf_dist_over1)->length, 2208);
    const int32_t* bufI = app.buffer(zk_buf_i)->main;
    // Full scale is 2^30. 1.5 is clipped to plus full scale, -3 to minus full scale, and NaN also
    // becomes minus full scale, which keeps it out of the chain and the output finite.
    EXPECT_EQ(bufI[0], 1073741824);
    EXPECT_EQ(bufI[1], -1073741824);
    EXPECT_EQ(bufI[2], -1073741824);
    for (float s : l) EXPECT_TRUE(std::isfinite(s));
    // The load in the constructor faded the first two sub-blocks: the counter is steady now.
    EXPECT_EQ(app.fadeCounter.load(), 2);
    fake_host_stop(e);
}

TEST(PluginHost, FadeCounterWalksAfterALoad) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    app.fadeCounter = 0;  // as a load leaves it
    std::vector<float> in(4, 0.0f), l(4), r(4);
    float* ins[] = {in.data()};
    float* outs[] = {l.data(), r.data()};
    // Four frames make one sub-block, so each call moves the counter one step: 0 to 1 after the
    // fade-out, 1 to 2 after the fade-in, then it stays at 2.
    const int32_t expected[] = {1, 2, 2};
    for (int32_t want : expected) {
        e->processReplacing(e, ins, outs, 4);
        EXPECT_EQ(app.fadeCounter.load(), want);
    }
    fake_host_stop(e);
}

TEST(PluginHost, ZeroFramesFeedAMeterAndRotationRunsOverFiveCalls) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    app.meterRotation = 0;
    const int32_t blockBefore = app.pipe->blockLength;
    float guard[2] = {-7.0f, -7.0f};
    float* ins[] = {guard};
    // Input and both outputs share the guard array, so even one frame written by a zero-length
    // call would change a -7.
    float* outs[] = {guard, guard + 1};
    // The rotation advances once per zero-length call and wraps after 4, giving a cycle of five;
    // the sixth call shows that it goes on from 0.
    const int32_t rotation[] = {1, 2, 3, 4, 0, 1};
    for (int32_t want : rotation) {
        e->processReplacing(e, ins, outs, 0);
        EXPECT_EQ(app.meterRotation, want);
    }
    EXPECT_EQ(guard[0], -7.0f);
    EXPECT_EQ(guard[1], -7.0f);
    EXPECT_EQ(app.pipe->blockLength, blockBefore);  // no pass ran
    fake_host_stop(e);
}

}  // namespace

namespace {

TEST(PluginHost, OpenResetsThePipe) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    std::vector<float> in(4096), l(4096), r(4096);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i))) * 0.5f;
    float* ins[] = {in.data()};
    float* outs[] = {l.data(), r.data()};
    e->processReplacing(e, ins, outs, 4096);
    // Confirms that the chain holds signal before the reset; otherwise the zero count below would
    // pass on buffers that were never filled.
    EXPECT_NE(app.buffer(zk_buf_l)->main[0], 0);
    dispatch(e, effOpen);
    size_t nonzero = 0;
    // Counts over the full capacity, not the current length, so that leftovers beyond a short last
    // block are found as well.
    for (ZK_Buffer* b : app.buffers)
        for (int32_t i = 0; b && i < b->capacity; ++i) nonzero += b->main[i] != 0;
    EXPECT_EQ(nonzero, 0u);
    fake_host_stop(e);
}

}  // namespace
