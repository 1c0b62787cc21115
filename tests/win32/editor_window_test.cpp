// The editor of Korvessa.dll in a window of ours, driven by posted mouse messages as a person drives
// it, and its pixels read back from the screen. Needs a display (xvfb-run).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZK/gui/pix.h"
#include "ZK/gui/pic_base.h"
#include "host.h"
#include "platform/common/png_write.h"
#include "reference.h"

namespace zr = zk_ref;

namespace {

// The host's editor window: a popup, so that its whole area is client area.
HWND make_host_window() {
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KorvessaTestHost";
        return RegisterClassA(&wc);
    }();
    if (!atom) return nullptr;
    return CreateWindowExA(0, "KorvessaTestHost", "Korvessa test host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void pump() {
    MSG m;
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(20);
    }
}

// Moves the real pointer there too, so that the window's leave tracking sees it inside.
void post(HWND child, UINT message, int x, int y) {
    POINT p{x, y};
    ClientToScreen(child, &p);
    SetCursorPos(p.x, p.y);
    PostMessageA(child, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    pump();
}

// The window's pixels as the screen shows them, in ZK_Pix_A32 order (alpha not kept by the screen).
std::vector<ZK_Pix_A32> read_back(HWND child, int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<ZK_Pix_A32> out;
    if (!dib) return out;
    HDC screen = GetDC(child);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const ZK_Pix_A32*>(bits);
    out.assign(p, p + static_cast<size_t>(w) * h);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(child, screen);
    DeleteObject(dib);
    return out;
}

void save_shot(std::vector<ZK_Pix_A32> pixels, int w, int h) {
    struct view : ZK_Pic_Base<ZK_Pix_A32> {
        view(ZK_Pix_A32* p, int w, int h) { adopt(p, w, h); }
    };
    for (ZK_Pix_A32& p : pixels) p.a = 255;  // the screen keeps no alpha
    EXPECT_TRUE(zk_write_png(view(pixels.data(), w, h), win_host_args.shot.c_str())) << win_host_args.shot;
}

// The editor opened in a host window of ours, its first messages handled.
void open_editor(zk_vst_host& host, HWND& parent, HWND& child) {
    parent = make_host_window();
    ASSERT_NE(parent, nullptr) << "no display: run under xvfb-run";
    host.dispatch(effEditOpen, 0, 0, parent);
    child = GetWindow(parent, GW_CHILD);
    ASSERT_NE(child, nullptr);
    pump();
}

TEST(Editor, OpensInTheHostWindowAndFollowsTheMouse) {
    std::vector<float> expectedParams;
    std::vector<ZK_Pix_A32> expectedPixels;
    std::vector<int32_t> textRects;
    ASSERT_TRUE(zr::read(zr::editorParams(win_host_args.ref), expectedParams));
    ASSERT_TRUE(zr::read(zr::editorPixels(win_host_args.ref), expectedPixels));
    ASSERT_TRUE(zr::read(zr::textRects(win_host_args.ref), textRects));

    zk_vst_host host;
    ASSERT_TRUE(win_host_start(host));
    AEffect* e = host.effect();
    ASSERT_TRUE(e->flags & effFlagsHasEditor);
    ERect* rect = nullptr;
    ASSERT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    const int w = rect->right - rect->left, h = rect->bottom - rect->top;
    EXPECT_EQ(w, 858);
    EXPECT_EQ(h, 280);

    HWND parent = make_host_window();
    ASSERT_NE(parent, nullptr) << "no display: run under xvfb-run";
    host.dispatch(effEditOpen, 0, 0, parent);
    RECT placed;
    GetWindowRect(parent, &placed);
    EXPECT_EQ(placed.right - placed.left, w) << "the host window takes the editor's size";
    EXPECT_EQ(placed.bottom - placed.top, h);

    // The framework's child window, of the class named after the module's handle.
    char cls[32];
    std::snprintf(cls, sizeof cls, "ZKFRAMEx%8.8X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(win_host_library())));
    HWND child = FindWindowExA(parent, nullptr, cls, "Window");
    ASSERT_NE(child, nullptr) << cls;
    pump();

    // Drag the knob upwards, then press the section's state button.
    post(child, WM_MOUSEMOVE, zr::knobX, zr::knobY);
    post(child, WM_LBUTTONDOWN, zr::knobX, zr::knobY);
    post(child, WM_MOUSEMOVE, zr::knobX, zr::dragY);
    post(child, WM_LBUTTONUP, zr::knobX, zr::dragY);
    post(child, WM_MOUSEMOVE, zr::buttonX, zr::buttonY);
    post(child, WM_LBUTTONDOWN, zr::buttonX, zr::buttonY);
    post(child, WM_LBUTTONUP, zr::buttonX, zr::buttonY);

    ASSERT_EQ(expectedParams.size(), static_cast<size_t>(zr::parameters));
    for (int i = 0; i < zr::parameters; ++i)
        EXPECT_EQ(e->getParameter(e, i), expectedParams[i]) << "parameter " << i;

    // The screen against the headless window after the same actions, colour only (the screen keeps no
    // alpha), apart from the text widgets, drawn by GDI here and by FreeType there.
    std::vector<ZK_Pix_A32> shown = read_back(child, w, h);
    ASSERT_EQ(shown.size(), expectedPixels.size());
    if (!win_host_args.shot.empty()) save_shot(shown, w, h);
    auto in_text = [&](int x, int y) {
        for (size_t r = 0; r + 3 < textRects.size(); r += 4)
            if (x >= textRects[r] && y >= textRects[r + 1] && x < textRects[r + 2] && y < textRects[r + 3]) return true;
        return false;
    };
    size_t compared = 0, differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (in_text(x, y)) continue;
            ++compared;
            const ZK_Pix_A32 a = shown[static_cast<size_t>(y) * w + x], b = expectedPixels[static_cast<size_t>(y) * w + x];
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                if (!differ++) firstX = x, firstY = y;
            }
        }
    EXPECT_GT(compared, static_cast<size_t>(w) * h * 9 / 10);
    EXPECT_EQ(differ, 0u) << "first at " << firstX << "," << firstY;

    host.dispatch(effEditClose);
    EXPECT_FALSE(IsWindow(child)) << "closing takes the child window away";
    // Open again: the same window object is placed anew.
    host.dispatch(effEditOpen, 0, 0, parent);
    EXPECT_NE(FindWindowExA(parent, nullptr, cls, "Window"), nullptr);
    host.dispatch(effEditClose);
    host.stop();
    DestroyWindow(parent);
}

TEST(Editor, TheNextButtonLoadsAFactoryProgramThatRendersAsLinux) {
    std::vector<float> input, expected;
    ASSERT_TRUE(zr::read(zr::input(win_host_args.ref), input));
    ASSERT_TRUE(zr::read(zr::loadedOutput(win_host_args.ref), expected));
    zk_vst_host host;
    ASSERT_TRUE(win_host_start(host));
    HWND parent = nullptr, child = nullptr;
    ASSERT_NO_FATAL_FAILURE(open_editor(host, parent, child));
    post(child, WM_MOUSEMOVE, zr::nextX, zr::nextY);
    post(child, WM_LBUTTONDOWN, zr::nextX, zr::nextY);
    post(child, WM_LBUTTONUP, zr::nextX, zr::nextY);
    host.dispatch(effEditClose);
    DestroyWindow(parent);

    // The program's own values, not the ones a host could set: compare with Linux's load of it.
    std::vector<float> left, right;
    host.render(input, left, right);
    host.stop();
    ASSERT_EQ(expected.size(), 2 * left.size());
    size_t differ = 0;
    for (size_t i = 0; i < left.size(); ++i)
        if (std::memcmp(&left[i], &expected[2 * i], sizeof(float)) != 0 ||
            std::memcmp(&right[i], &expected[2 * i + 1], sizeof(float)) != 0)
            ++differ;
    EXPECT_EQ(differ, 0u) << "frames that differ from Linux's render of program " << zr::nextProgram;
}

}  // namespace

// Whatever part of the editor the system asks to have painted again comes back whole: rectangles
// scribbled over through the window's own context and then invalidated, down to single pixel rows
// and columns at cell edges, and the area a window moved over the editor leaves behind.
TEST(Editor, ExposedAreasRepaintWhole) {
    zk_vst_host host;
    ASSERT_TRUE(win_host_start(host));
    HWND parent = nullptr, child = nullptr;
    ASSERT_NO_FATAL_FAILURE(open_editor(host, parent, child));
    const int w = 858, h = 280;
    const std::vector<ZK_Pix_A32> whole = read_back(child, w, h);
    auto differing = [&](const std::vector<ZK_Pix_A32>& shown) {
        size_t n = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            n += shown[i].r != whole[i].r || shown[i].g != whole[i].g || shown[i].b != whole[i].b;
        return n;
    };
    const RECT rects[] = {{100, 40, 101, 240}, {0, 100, 858, 101}, {63, 63, 65, 65}, {300, 10, 420, 200},
                          {857, 0, 858, 280}, {0, 279, 858, 280}, {0, 0, 858, 280}};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    for (const RECT& r : rects) {
        HDC dc = GetDC(child);
        FillRect(dc, &r, magenta);
        ReleaseDC(child, dc);
        ASSERT_GT(differing(read_back(child, w, h)), 0u) << "the scribble shows";
        InvalidateRect(child, &r, FALSE);
        UpdateWindow(child);
        pump();
        EXPECT_EQ(differing(read_back(child, w, h)), 0u) << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    }
    DeleteObject(magenta);

    // A window of another program over the editor, moved away again.
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "KorvessaTestHost", "cover", WS_POPUP | WS_VISIBLE | WS_BORDER, 200, 50, 300, 150,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(cover, nullptr);
    pump();
    for (int x = 200; x <= 900; x += 37) {
        SetWindowPos(cover, HWND_TOPMOST, x, 50 + x / 10, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        pump();
    }
    DestroyWindow(cover);
    pump();
    EXPECT_EQ(differing(read_back(child, w, h)), 0u) << "after a window passed over it";
    host.dispatch(effEditClose);
    host.stop();
    DestroyWindow(parent);
}
