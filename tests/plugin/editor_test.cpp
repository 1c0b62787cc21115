// The editor adapter over the headless window: what a host sees across open and close.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ZK/gui/win.h"
#include "fake_host.h"
#include "platform/headless/win_headless.h"
#include "plugin/editor.h"

namespace {

ZK_Win_Headless& window_of(AEffect* e) {
    auto* editor = static_cast<ZK_Main_Vst_Editor*>(instance_of(e)->getEditor());
    return *static_cast<ZK_Win_Headless*>(editor->window());
}

// Pixel for pixel: what a window shows depends on its widgets only, never on what was painted before.
bool same_screen(const ZK_Win_Headless& a, const ZK_Win_Headless& b) {
    if (a.width != b.width || a.height != b.height) return false;
    const size_t n = static_cast<size_t>(a.width) * a.height;
    for (size_t i = 0; i < n; ++i) {
        const ZK_Pix_A32 p = a.screen.pixels[i], q = b.screen.pixels[i];
        if (p.b != q.b || p.g != q.g || p.r != q.r || p.a != q.a) return false;
    }
    return true;
}

TEST(Editor, ReopenShowsValuesChangedWhileClosed) {
    AEffect* a = fake_host_start();
    ZK_Win_Headless& wa = window_of(a);
    EXPECT_EQ(wa.width, 858);
    EXPECT_EQ(wa.height, 280);
    EXPECT_EQ(wa.widgets.count, 0);  // nothing attached before the first open
    dispatch(a, effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    EXPECT_EQ(wa.widgets.count, zk_widget_count);
    dispatch(a, effEditClose);
    EXPECT_EQ(wa.widgets.count, 0);
    // Host automation while the editor is closed: a knob, a switch and the speaker type.
    a->setParameter(a, kSplitFrequency, 0.9f);
    a->setParameter(a, kOverdriveState, 0.0f);
    a->setParameter(a, kSpeakerType, 0.6f);
    dispatch(a, effEditOpen, 0, 0, reinterpret_cast<void*>(1));

    // The same values set before a first open.
    AEffect* b = fake_host_start();
    b->setParameter(b, kSplitFrequency, 0.9f);
    b->setParameter(b, kOverdriveState, 0.0f);
    b->setParameter(b, kSpeakerType, 0.6f);
    dispatch(b, effEditOpen, 0, 0, reinterpret_cast<void*>(1));

    AEffect* untouched = fake_host_start();
    dispatch(untouched, effEditOpen, 0, 0, reinterpret_cast<void*>(1));

    EXPECT_TRUE(same_screen(wa, window_of(b)));
    EXPECT_FALSE(same_screen(wa, window_of(untouched)));
    for (AEffect* e : {a, b, untouched}) {
        dispatch(e, effEditClose);
        fake_host_stop(e);
    }
}

TEST(Editor, ClosingWhileOpenAtShutdownIsSafe) {
    // Some hosts close the effect with its editor still open.
    AEffect* e = fake_host_start();
    dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    float in[64] = {}, l[64], r[64];
    float* ins[] = {in};
    float* outs[] = {l, r};
    e->processReplacing(e, ins, outs, 64);
    fake_host_stop(e);
}

}  // namespace
