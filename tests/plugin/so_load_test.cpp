// The Linux plug-in as a host loads it: the shared object's entry point gives an instance that
// answers as ours does and renders the same samples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "demo_riff.h"
#include "fake_host.h"
#include "korvessa_bridge.h"
#include "vst_host.h"

namespace {

TEST(PluginSharedObject, LoadsAndRendersAsTheLinkedPlugin) {
    std::vector<float> riff = zk_demo_riff(44100);
    riff.resize(22050);
    zk_vst_host loaded;
    std::string error;
    ASSERT_TRUE(loaded.createFromLibrary(KORVESSA_SO_PATH, error)) << error;
    AEffect* e = loaded.effect();
    EXPECT_EQ(e->uniqueID, 0x30643631);
    EXPECT_EQ(e->numParams, 45);
    // The editor is declared and sized before any open.
    EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsHasEditor);
    ERect* rect = nullptr;
    EXPECT_EQ(loaded.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 858);
    EXPECT_EQ(rect->bottom - rect->top, 280);
    // Where no X server answers, the editor cannot open: 0, and everything else goes on.
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    for (const char* none : {static_cast<const char*>(nullptr), ":987"}) {
        if (none) setenv("DISPLAY", none, 1);
        else unsetenv("DISPLAY");
        EXPECT_EQ(loaded.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(1)), 0) << (none ? none : "no DISPLAY");
        loaded.dispatch(effEditIdle);
        loaded.dispatch(effEditClose);
    }
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    else unsetenv("DISPLAY");
    EXPECT_EQ(loaded.text(effGetEffectName, 0, kVstMaxEffectNameLen), "Korvessa Emulation");
    EXPECT_EQ(loaded.text(effGetParamName, kSplitFrequency, kVstMaxParamStrLen), "Split f");

    // Program 0 is loaded at construction in both; a host parameter change reaches both alike.
    loaded.start(44100.0f, 512);
    e->setParameter(e, kMainOutput, 0.8f);
    std::vector<float> soL, soR;
    loaded.render(riff, soL, soR);
    loaded.stop();

    AEffect* linked = fake_host_start(44100.0f, 512);
    linked->setParameter(linked, kMainOutput, 0.8f);
    std::vector<float> l, r;
    fake_host_render(linked, riff, 512, l, r);
    fake_host_stop(linked);
    EXPECT_TRUE(soL == l && soR == r);
}

}  // namespace
