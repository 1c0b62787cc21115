// The editor attached to a headless window: composed whole and written as PNG for a look, and
// driven by clicks that must reach the records the buttons are bound to.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ZK/gui/wid_butt.h"
#include "app/app_fixture.h"
#include "platform/common/png_write.h"
#include "platform/headless/win_headless.h"

namespace {

using EditorWindow = AppTest;

// The composed editor is written beside the test binary for a look: editor.png as built, and
// editor_sections_off.png with the limiter and the reverb switched off.
void compose(ZK_Application& app, const char* file, int32_t* transparent) {
    ZK_Win_Headless win(zk_editor_width, zk_editor_height);
    app.attach(&win);
    win.redraw({0, 0, zk_editor_width, zk_editor_height});
    *transparent = 0;
    for (int32_t y = 0; y < win.height; ++y)
        for (int32_t x = 0; x < win.width; ++x) *transparent += win.screen.at(x, y).a == 0;
    std::string path = (std::filesystem::current_path() / file).string();
    EXPECT_TRUE(zk_write_png(win.screen, path.c_str())) << path;
    std::printf("editor composed into %s\n", path.c_str());
    app.detach();
}

TEST_F(EditorWindow, TheWholeEditorComposesIntoAHeadlessWindow) {
    ASSERT_TRUE(framework.empty()) << "artwork missing: " << framework.front().text;
    int32_t transparent = -1;
    compose(*app, "editor.png", &transparent);
    // The background covers the whole editor: nothing of the empty (transparent) screen shows through.
    EXPECT_EQ(transparent, 0);
    for (ZK_Wid* w : app->widgets) EXPECT_EQ(w->window.load(), nullptr);  // detached again

    app->setParameter(kLimiterState, 0.0f);
    app->setParameter(kReverbState, 0.0f);
    compose(*app, "editor_sections_off.png", &transparent);
    EXPECT_EQ(transparent, 0);
}

// A click at the middle of a widget, as the window delivers it.
void click(ZK_Win& win, const ZK_Wid* w) {
    int32_t x = w->left + w->width / 2, y = w->top + w->height / 2;
    win.mouseMove(x, y);
    win.mouseDown(x, y);
    win.mouseUp();
}

TEST_F(EditorWindow, ClicksReachTheRecordsTheButtonsAreBoundTo) {
    ASSERT_TRUE(framework.empty()) << "artwork missing: " << framework.front().text;
    ZK_Win_Headless win(zk_editor_width, zk_editor_height);
    app->attach(&win);
    app->setParameter(kSpeakerState, 1.0f);
    for (int32_t j : {3, 7, 0, 5}) {
        click(win, app->widgets[zk_wid_speaker_first + j]);
        EXPECT_EQ(rec(kSpeakerType).i(), j);
        for (int32_t b = 0; b < zk_speaker_types; ++b)
            EXPECT_EQ(static_cast<ZK_Wid_Butt*>(app->widgets[zk_wid_speaker_first + b])->state.load(), b == j) << j;
    }
    // The limiter's state button switches its section; its own widgets follow.
    app->setParameter(kLimiterState, 1.0f);
    click(win, app->widgets[zk_record_widget[kLimiterState]]);
    EXPECT_EQ(rec(kLimiterState).i(), 0);
    EXPECT_EQ(app->widgets[39]->enabled.load(), 0);
    click(win, app->widgets[zk_record_widget[kLimiterState]]);
    EXPECT_EQ(rec(kLimiterState).i(), 1);
    EXPECT_EQ(app->widgets[39]->enabled.load(), 1);
    app->detach();
}

}  // namespace
