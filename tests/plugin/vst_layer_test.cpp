// Our VST layer on its own: the record, the opcode routing and the defaults an effect answers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plugin/vst_editor.h"
#include "plugin/vst_effect_x.h"

namespace {

// Drives an effect through its AEffect record, as a host would, and checks what the base classes
// answer when a plug-in overrides almost nothing. The effect calls back into logging_host, which
// has no context argument and so records through the global g_log while that is set. Both tests
// create the effect with new and end it with effClose, which deletes it; a flag outside the object
// shows that this happened.
struct host_log {
    std::vector<std::pair<int32_t, std::pair<int32_t, intptr_t>>> calls;
};
host_log* g_log = nullptr;

intptr_t logging_host(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float) {
    if (g_log) g_log->calls.push_back({opcode, {index, value}});
    // The version request gets a real version; the 1 for other opcodes reads as success, which is
    // what makes sizeWindow return true.
    return opcode == audioMasterVersion ? kVstVersion : 1;
}

// Adds nothing to the base, so that an editor can be attached without opening a real window.
struct probe_editor : vst_editor {
    using vst_editor::vst_editor;
};

struct probe_effect : vst_effect_x {
    // Points at a bool of the test, because the effect itself is gone when the flag is read.
    bool* destroyed;
    int replacing = 0;
    probe_effect(bool* flag) : vst_effect_x(&logging_host, 3, 5), destroyed(flag) {}
    ~probe_effect() override { *destroyed = true; }
    void processReplacing(float**, float** out, int32_t frames) override {
        ++replacing;
        // Leaves the frame count in the first output sample, so a test can see that the call
        // arrived with its arguments.
        out[0][0] = static_cast<float>(frames);
    }
};

TEST(VstLayer, RecordAndDefaults) {
    bool destroyed = false;
    auto* fx = new probe_effect(&destroyed);
    AEffect* e = fx->getAeffect();
    EXPECT_EQ(e->magic, 0x56737450);
    EXPECT_EQ(e->object, fx);
    EXPECT_EQ(e->numPrograms, 3);
    EXPECT_EQ(e->numParams, 5);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(e->ioRatio, 1.0f);
    EXPECT_EQ(e->flags, effFlagsCanReplacing);
    for (char c : e->future) EXPECT_EQ(c, 0);

    // The opcodes run in this order on one live instance, with value 1 and a writable text buffer.
    // effClose is left out because it would delete the instance.
    struct { int32_t opcode; intptr_t answer; } defaults[] = {
        {effCanDo, 0}, {effGetVstVersion, 2400}, {effIdentify, 0x4E764566}, {effCanBeAutomated, 1},
        {effString2Parameter, 0}, {effGetInputProperties, 0}, {effGetOutputProperties, 0},
        {effGetPlugCategory, 0}, {effSetBypass, 0}, {effVendorSpecific, 0}, {effGetTailSize, 0},
        {effGetParameterProperties, 0}, {effEditKeyDown, 0}, {effEditKeyUp, 0}, {effSetEditKnobMode, 0},
        {effStartProcess, 0}, {effStopProcess, 0}, {effSetProcessPrecision, 0}, {effEditGetRect, 0},
        {effEditOpen, 0}, {effGetChunk, 0}, {effMainsChanged, 0}, {effSetBlockSize, 0}, {78, 0}, {9, 0},
    };
    char text[64] = "yes";
    for (auto& d : defaults) EXPECT_EQ(e->dispatcher(e, d.opcode, 0, 1, text, 0.0f), d.answer) << d.opcode;

    // The deprecated accumulating path and double precision leave the host's buffers alone.
    float in = 0.5f, outL = 7.0f, outR = 7.0f;
    float* ins[] = {&in};
    float* outs[] = {&outL, &outR};
    e->process(e, ins, outs, 1);
    double din = 0.5, dL = 7.0, dR = 7.0;
    double* dins[] = {&din};
    double* douts[] = {&dL, &dR};
    e->processDoubleReplacing(e, dins, douts, 1);
    EXPECT_EQ(outL, 7.0f);
    EXPECT_EQ(dL, 7.0);
    // Nine frames over one-sample buffers do no harm here: the probe writes only out[0][0] and
    // never steps through them.
    e->processReplacing(e, ins, outs, 9);
    EXPECT_EQ(outL, 9.0f);

    // After this call fx must not be used again; only the flag on the stack is still valid.
    EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f), 0);
    EXPECT_TRUE(destroyed);
}

TEST(VstLayer, EditorFlagsAndWindowSize) {
    bool destroyed = false;
    host_log log;
    // Set before the effect is built, so the count below also covers construction, setEditor and
    // programsAreChunks: none of them may call the host.
    g_log = &log;
    auto* fx = new probe_effect(&destroyed);
    AEffect* e = fx->getAeffect();
    fx->setEditor(new probe_editor(fx));
    EXPECT_EQ(e->flags & effFlagsHasEditor, effFlagsHasEditor);
    fx->programsAreChunks(true);
    EXPECT_EQ(e->flags & effFlagsProgramChunks, effFlagsProgramChunks);
    fx->programsAreChunks(false);
    EXPECT_EQ(e->flags & effFlagsProgramChunks, 0);
    EXPECT_TRUE(fx->sizeWindow(858, 280));
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, audioMasterSizeWindow);
    // The width travels in the index argument and the height in the value argument.
    EXPECT_EQ(log.calls[0].second.first, 858);
    EXPECT_EQ(log.calls[0].second.second, 280);
    // Asked after the log was checked, so a host call made here cannot upset the count of one.
    EXPECT_EQ(fx->getMasterVersion(), 2400);
    // The log is a local of this test, so the global pointer is cleared before it goes out of
    // scope.
    g_log = nullptr;
    e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);  // the editor goes with the instance (ASan checks)
    EXPECT_TRUE(destroyed);
}

}  // namespace
