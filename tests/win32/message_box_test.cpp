// The Win32 message boxes as a person sees them: a hook in this thread reads each box's caption and
// text when it is activated and closes it. Needs a display: without one MessageBoxA returns at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ZK/core/resource.h"
#include "app/application.h"
#include "platform/common/message_sink.h"

namespace {

struct seen_box {
    std::string caption;
    std::string text;
};
std::vector<seen_box> boxes;

LRESULT CALLBACK read_and_close(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND h = reinterpret_cast<HWND>(wParam);
        char cls[64] = "", caption[256] = "", text[1024] = "";
        GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls) == "#32770") {
            GetWindowTextA(h, caption, sizeof caption);
            GetDlgItemTextA(h, 0xFFFF, text, sizeof text);
            boxes.push_back({caption, text});
            PostMessageA(h, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Catches the boxes shown while it lives; the sink beside it sees the icon the box was asked for.
class MessageBoxes : public testing::Test {
protected:
    void SetUp() override {
        boxes.clear();
        hook_ = SetWindowsHookExA(WH_CBT, read_and_close, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook_, nullptr);
        zk_headless_echo_messages(true);  // the real box as well as the sink
        zk_headless_set_message_sink([this](const zk_message_report& r) { icons.push_back(r.icon); });
    }
    void TearDown() override {
        zk_headless_set_message_sink({});
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    std::vector<zk_icon> icons;

private:
    HHOOK hook_ = nullptr;
};

TEST_F(MessageBoxes, AWrongPresetHeaderIsShownCaptionedError) {
    char dir[MAX_PATH];
    ASSERT_GT(GetTempPathA(sizeof dir, dir), 0u);
    const std::string path = std::string(dir) + "korvessa_wrong_header.ruxa";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string bytes(212, 'x');  // the size of a preset file, not its header
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    ZK_Application app;
    ASSERT_EQ(app.init(), ZK_OK);
    EXPECT_STREQ(app.loadPresetPath(path.c_str()), "Wrong header in preset file.");
    std::remove(path.c_str());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Wrong header in preset file.");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0], zk_icon::error);
}

TEST_F(MessageBoxes, AMissingResourceIsReportedWithItsProcedure) {
    EXPECT_EQ(ZK_resource("no_such_art"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ERROR");
    const std::string& t = boxes[0].text;
    EXPECT_EQ(t.rfind("Error: no_such_art\n", 0), 0u) << t;
    EXPECT_NE(t.find("\nFile: projects/ZK/ZK_cfuncs\nLine: 121\nProc: ZK_resource\n"), std::string::npos) << t;
}

}  // namespace
