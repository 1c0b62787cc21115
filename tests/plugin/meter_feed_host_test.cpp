// The meter feed through the instance: which lines each host block moves, with which values, and an
// audio thread that never waits for a paint.
#include <gtest/gtest.h>

#include <atomic>

#include "ZK/engine/buffer.h"
#include "ZK/gui/win.h"
#include "fake_host.h"
#include "held_elsewhere.h"
#include "plugin/editor.h"
#include "plugin/meter_feed.h"

namespace {

void process_nothing(AEffect* e) {
    float none[2] = {};
    float* ins[] = {none};
    float* outs[] = {none, none + 1};
    e->processReplacing(e, ins, outs, 0);
}

void set_levels(ZK_Application& app, int32_t n) {
    for (zk_buf b : {zk_buf_lim_ampk_lo, zk_buf_lim_ampk_hi, zk_buf_lim_amp, zk_buf_lim_amp_o, zk_buf_dis_amp,
                     zk_buf_dis_amp_o, zk_buf_l_amp, zk_buf_r_amp})
        app.buffer(b)->main[0] = n;
}

TEST(MeterFeedHost, EachBlockMovesOneMetersTwoLines) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    struct { int32_t level; } rows[] = {{-1}, {1518729599}, {759364799}, {100000}};
    for (auto row : rows) {
        set_levels(app, row.level);
        app.meterRotation = 0;
        for (int m = 0; m < 4; ++m) {
            process_nothing(e);
            const bool eight = m == 3;
            const int32_t kA = m < 2 ? 6 : 0, kB = m == 0 ? 6 : 0;
            EXPECT_EQ(app.lines[2 * m].level, zk_meter_position(row.level, eight, kA)) << m << " " << row.level;
            EXPECT_EQ(app.lines[2 * m + 1].level, zk_meter_position(row.level, eight, kB)) << m << " " << row.level;
        }
        // The fifth block feeds no meter: a changed level shows nowhere.
        const float before = app.lines[0].level;
        set_levels(app, 0x7FFFFFFE);
        process_nothing(e);
        EXPECT_EQ(app.lines[0].level, before);
        EXPECT_EQ(app.meterRotation, 0);
    }
    // The part's examples: -1 reads 0; 1518729599 reads 1 with and without the 6 dB shift.
    set_levels(app, 1518729599);
    app.meterRotation = 1;
    process_nothing(e);
    EXPECT_EQ(app.lines[2].level, 1.0f);
    EXPECT_EQ(app.lines[3].level, 1.0f);
    dispatch(e, effEditClose);
    fake_host_stop(e);
}

TEST(MeterFeedHost, AudioThreadDoesNotWaitForAPaint) {
    AEffect* e = fake_host_start();
    ZK_Application& app = instance_of(e)->app;
    dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    auto* editor = static_cast<ZK_Main_Vst_Editor*>(instance_of(e)->getEditor());
    // A paint on the editor's thread holds the lock until the audio call has returned.
    held_elsewhere paint(editor->window()->paintLock());
    set_levels(app, 1518729599);
    app.meterRotation = 2;
    const float before = app.lines[4].level;
    process_nothing(e);
    paint.release();
    EXPECT_FALSE(paint.gaveUp());
    EXPECT_EQ(app.meterRotation, 3);
    // The busy paint dropped this level; the meter's next turn shows the fresh one.
    EXPECT_EQ(app.lines[4].level, before);
    app.meterRotation = 2;
    process_nothing(e);
    EXPECT_EQ(app.lines[4].level, 1.0f);
    dispatch(e, effEditClose);
    fake_host_stop(e);
}

}  // namespace
