// The editor's two painting costs: composing the whole 858 x 280 window (the editor opening) and a
// level meter update from the audio thread (a pixel update and the repaint of the meter's cells).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ZK/gui/wid_butt.h"
#include "ZK/gui/wid_knob.h"
#include "ZK/gui/wid_pal.h"
#include "ZK/gui/wid_pic.h"
#include "gui/fixtures.h"
#include "platform/headless/win_headless.h"

namespace {

using gui_fixtures::Bytes;

// Pictures of the editor's sizes: a textured 63x63 tile, a 10x10 frame piece, a label, a 32x32 knob
// strip of 100 frames with transparent corners, a 40x24 two-frame button and the 24x48 meter index.
struct Art {
    // The remainder is at most 15, so blue stays between 0x20 and 0x2F and the sum never carries
    // into green.
    Bytes tile = gui_fixtures::zkif(63, 63, [](int x, int y) { return 0xFF202020u + uint32_t((x * 7 + y * 13) % 16); });
    Bytes edge = gui_fixtures::zkif(10, 10, [](int x, int y) { return (x + y < 4 ? 0x80000000u : 0xFF000000u) | 0x404040u; });
    Bytes label = gui_fixtures::zkif(40, 9, [](int x, int y) { return (x + y) % 3 ? 0u : 0xFFE0E0D0u; });
    // A pixel is clear when dx² + dy² exceeds 256, so (0, 16) at exactly 256 is still painted. The
    // C++ remainder keeps its sign and lies in -99..99; the base of 150 holds red in 51..249,
    // which keeps a negative number from spilling into alpha.
    Bytes knob = gui_fixtures::zkvf(32, 32, 100, [](int f, int x, int y) -> uint32_t {
        const int dx = x - 16, dy = y - 16;
        if (dx * dx + dy * dy > 256) return 0;
        return 0xFF000000u | uint32_t(150 + (dx * f + dy * 3) % 100) << 16 | 0x8060u;
    });
    Bytes button = gui_fixtures::zkvf(40, 24, 2, [](int f, int x, int y) -> uint32_t {
        return (x < 2 || y < 2 ? 0x40000000u : 0xFF000000u) | (f ? 0x00C04000u : 0x00402000u) | uint32_t(x + y);
    });
    // Rows fall into eight bands of six: y = 0 gives seg 8 and y = 47 gives seg 1. The right half
    // carries 17..24, outside the 1..8 range the meter lines use below. The low byte is 0xFF, the
    // same value as their key.
    Bytes meter = gui_fixtures::zkif(24, 48, [](int x, int y) -> uint32_t {
        const int seg = 8 - y / 6;
        return 0xFF0000FFu | uint32_t(x < 12 ? seg : seg + 16) << 16;
    });
};

// Built on the first call and kept until the program ends, so the pictures outlive each Editor
// that maps them and are generated once.
const Art& art() {
    static const Art a;
    return a;
}

// The editor's widget population on one window, attached in the editor's order: background, framed
// panels, labels, knobs, buttons, meters.
struct Editor {
    ZK_Win_Headless win{858, 280};
    std::vector<std::unique_ptr<ZK_Wid>> widgets;
    // Borrowed pointers; the widgets vector owns these objects.
    std::vector<ZK_Wid_Pal*> meters;
    // Each meter holds a raw pointer to its line, so the lines are owned here for as long as the
    // editor lives.
    std::vector<std::unique_ptr<ZK_Wid_Pal_Line>> lines;

    template <class T>
    T* add(int l, int t, int w, int h) {
        // The rectangle is set and ownership taken before the widget is attached to the window.
        auto* p = new T;
        p->left = l;
        p->top = t;
        p->width = w;
        p->height = h;
        widgets.emplace_back(p);
        ZK_Win::setWindow(p, &win);
        return p;
    }
    ZK_Wid_Pic* pic(const Bytes& b, int l, int t, int w, int h) {
        auto* p = add<ZK_Wid_Pic>(l, t, w, h);
        p->pic.map(b.data());
        return p;
    }

    Editor() {
        const Art& a = art();
        pic(a.tile, 0, 0, 858, 280);
        const int panels[][4] = {{263, 10, 585, 46}, {10, 62, 247, 208}, {263, 62, 142, 208},
                                 {646, 62, 202, 208}, {411, 62, 229, 98}, {411, 166, 229, 104}};
        // Nine pictures make a panel: eight frame pieces and a centre that reaches 4 pixels under
        // or over the frame on each side. The first panel, 585 x 46 at (263, 10), gets a 573 x 34
        // centre at (269, 16).
        for (const auto& p : panels) {
            const int x = p[0], y = p[1], w = p[2], h = p[3], B = 10;
            pic(a.edge, x, y, B, B), pic(a.edge, x + B, y, w - 2 * B, B), pic(a.edge, x + w - B, y, B, B);
            pic(a.edge, x, y + B, B, h - 2 * B), pic(a.tile, x + B - 4, y + B - 4, w - 2 * B + 8, h - 2 * B + 8);
            pic(a.edge, x + w - B, y + B, B, h - 2 * B), pic(a.edge, x, y + h - B, B, B);
            pic(a.edge, x + B, y + h - B, w - 2 * B, B), pic(a.edge, x + w - B, y + h - B, B, B);
        }
        // Two rows of twenty at a pitch of 41; the last column starts at 799 and ends at 839,
        // inside the 858 window. Since 7 and 100 share no factor, the 40 knobs show 40 different
        // frames.
        for (int i = 0; i < 40; ++i) {
            const int x = 20 + (i % 20) * 41, y = 75 + (i / 20) * 90;
            pic(a.label, x, y, 40, 9);
            auto* k = add<ZK_Wid_Knob>(x + 4, y + 12, 32, 32);
            k->strip.map(a.knob.data());
            k->frame.store(i * 7 % 100);
        }
        for (int i = 0; i < 8; ++i) {
            auto* b = add<ZK_Wid_Butt>(280 + i * 45, 21, 40, 24);
            b->strip.map(a.button.data());
            b->state.store(i % 2);
        }
        for (int i = 0; i < 4; ++i) {
            auto* m = add<ZK_Wid_Pal>(200 + i * 150, 200, 24, 48);
            m->index.map(a.meter.data());
            // The picture needs its 24 x 48 size first, because the copy writes 1152 pixels into
            // it.
            m->pic.resize(24, 48);
            std::copy(m->index.pixels, m->index.pixels + 24 * 48, m->pic.pixels);
            auto l = std::make_unique<ZK_Wid_Pal_Line>();
            l->key = 0xFF;
            l->channel = 2;
            l->first = 1;
            l->last = 8;
            l->background = 0x00606060;
            l->foreground = static_cast<int32_t>(0xFFC0E0FFu);
            l->high = static_cast<int32_t>(0xFFFF4040u);
            l->threshold = 0.875f;
            // The meter gets its line before the first level call. Moving l into the vector later
            // transfers ownership only, so this address stays valid.
            m->line = l.get();
            m->level(0.0f, true);
            lines.push_back(std::move(l));
            meters.push_back(m);
        }
    }
    ~Editor() {
        // Runs before the members are destroyed, so every widget leaves the window while the
        // window still exists.
        for (auto& w : widgets) ZK_Win::setWindow(w.get(), nullptr);
    }
};

void BM_FullWindowComposition(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        e.win.redraw({0, 0, 858, 280});
        benchmark::DoNotOptimize(e.win.screen.pixels[0]);
    }
    // 147 in all: 1 background, 54 panel pieces, 80 labels and knobs, 8 buttons and 4 meters.
    state.counters["widgets"] = static_cast<double>(e.widgets.size());
    // The value is per iteration; the flag multiplies it by the iteration count and divides by
    // time.
    state.counters["pixels/s"] = benchmark::Counter(858.0 * 280.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FullWindowComposition)->Unit(benchmark::kMicrosecond);

void BM_MeterUpdate(benchmark::State& state) {
    Editor e;
    // Composes the window once outside the timed loop.
    e.win.redraw({0, 0, 858, 280});
    ZK_Wid_Pal* m = e.meters[1];
    // Steps the level through 0/16 to 16/16 and back to 0, so no two successive updates in the
    // loop ask for the same level.
    int i = 0;
    for (auto _ : state) {
        // From the audio thread's side: never waits, repaints only the meter's cells.
        m->levelNoWait(static_cast<float>(i++ % 17) / 16.0f);
    }
    // Resets the count after the loop so that it covers the single update that follows.
    e.win.clearCopies();
    m->levelNoWait(0.3f);
    state.counters["cells/update"] = static_cast<double>(e.win.cellCopies());
}
BENCHMARK(BM_MeterUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
