// Console directives for the GUI toolkit: headless windows, their pictures and the mouse, palette
// lines and watched values for widgets bound with "-ln" and "-var", and raw resource bytes.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "ZK/core/resource.h"
#include "ZK/gui/wid_pal.h"
#include "console.h"
#include "platform/common/png_write.h"
#include "platform/common/resource_span.h"
#include "platform/headless/win_headless.h"

namespace {

// Windows are not framework objects: the console keeps them by name.
std::map<std::string, ZK_Win_Headless*>& windows() {
    // One map serves the whole process and is made on first use. It holds plain pointers; deleting
    // a window is left to the callback that .window hands to bindOwned.
    static std::map<std::string, ZK_Win_Headless*> w;
    return w;
}

// Takes "w" or "$w" by dropping one leading dollar sign. A miss is reported here, so callers only
// test for null.
ZK_Win_Headless* window(Console& c, const std::string& name) {
    std::string n = !name.empty() && name[0] == '$' ? name.substr(1) : name;
    auto it = windows().find(n);
    if (it == windows().end()) {
        c.fail("'" + name + "' is not a window (make one with .window)");
        return nullptr;
    }
    return it->second;
}

bool need(Console& c, const std::vector<std::string>& a, size_t lo, size_t hi, const char* usage) {
    if (a.size() < lo || a.size() > hi) return c.fail(std::string("usage: ") + usage);
    return true;
}

// The range is checked in 64 bits before the cast, so the limits must themselves fit 32 bits. On
// failure out keeps its old value, which may be uninitialised in the caller.
bool coordinate(Console& c, const std::string& s, int64_t lo, int64_t hi, int32_t& out) {
    int64_t v;
    if (!Console::parseInt(s, v) || v < lo || v > hi)
        return c.fail("'" + s + "' is not an integer in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    out = static_cast<int32_t>(v);
    return true;
}

// Accepts letters, digits and underscores with no leading digit: "win1" passes, "1win" and "$win"
// do not. The casts matter because the character tests are undefined for negative char values.
bool valid_name(Console& c, const std::string& n) {
    if (n.empty() || !(std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_')) return c.fail("'" + n + "' is not a name");
    for (char ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return c.fail("'" + n + "' is not a name");
    return true;
}

// A value that says when a widget writes into it.
class WatchedValue : public ZK_value {
public:
    // Keeps a reference to the console, so the value must be destroyed before the console's output
    // goes away.
    WatchedValue(Console& c, std::string name) : console_(c), name_(std::move(name)) {}
    void notify(void*) override {
        // A real as "%f"; any other kind (a button writes the word only) as the integer it holds.
        char text[64];
        if (kind == ZK_KIND_REAL)
            std::snprintf(text, sizeof text, "%f", static_cast<double>(asReal()));
        else
            std::snprintf(text, sizeof text, "%d", asInt());
        console_.out() << "notify " << name_ << ' ' << kind << ' ' << text << '\n';
    }

private:
    Console& console_;
    std::string name_;
};

// Size of a resource from its own header: the formats carry their sizes. The embedded length bounds
// every read, so a short or damaged resource is refused instead of read past its end.
bool resource_size(const unsigned char* b, size_t length, size_t& size) {
    // The four words below occupy bytes 4 to 19, so anything under 20 bytes cannot be read. This
    // also turns away a length still at 0.
    if (length < 20) return false;
    uint32_t f[4];
    // Copied rather than cast because b need not be aligned for 32-bit reads. The words are taken
    // in the machine's own byte order.
    std::memcpy(f, b + 4, sizeof f);
    if (std::memcmp(b, "ZKIF", 4) == 0) {
        // A 12-byte header, then four bytes for each of f[0] x f[1] elements: 10 by 20 gives 812.
        size = 12 + 4ull * f[0] * f[1];
        return true;
    }
    if (std::memcmp(b, "ZKVF", 4) == 0) {
        // Both dimensions round up to whole groups of four, and 3ull keeps the addition from
        // wrapping in 32 bits. For 10 by 8, f[2] = 1 and f[3] = 5, cols is 3 and rows is 2, so the
        // size is 20 + 64 + 60 = 144.
        const uint64_t cols = (f[0] + 3ull) / 4, rows = (f[1] + 3ull) / 4;
        size = 20 + 64ull * f[2] + 2ull * f[3] * cols * rows;
        return true;
    }
    // The text has 31 characters, so comparing 32 bytes includes its terminator and a longer name
    // with this beginning does not match. The size is 32 + 45 * 4 = 212.
    if (length >= 32 && std::memcmp(b, "Ruxa Sound Korvessa Valve Amp 1", 32) == 0) {  // a preset: header, 45 values
        size = 212;
        return true;
    }
    return false;
}

}  // namespace

void zksh_add_gui_directives(Console& c) {
    c.addDirective("window", ".window NAME W H         bind a new headless window of W x H pixels", [](Console& c, const auto& a) {
        int32_t w, h;
        if (!need(c, a, 3, 3, ".window NAME W H") || !valid_name(c, a[0]) || !coordinate(c, a[1], 1, 16384, w) ||
            !coordinate(c, a[2], 1, 16384, h))
            return false;
        // Must come before the new window is made: overwriting the map entry would lose the
        // pointer to the earlier one.
        if (windows().count(a[0])) return c.fail("window '" + a[0] + "' exists already");
        auto* win = new ZK_Win_Headless(w, h);
        windows()[a[0]] = win;
        const std::string name = a[0];
        // The callback holds its own copies of the name and pointer because the argument list is
        // gone when it runs. It erases the map entry before deleting, so window() cannot find a
        // dead window.
        c.bindOwned(name, win, zk_takes::window, [name, win] {
            windows().erase(name);
            delete win;
        });
        return true;
    });
    c.addDirective("paint", ".paint WIN               repaint the whole window", [](Console& c, const auto& a) {
        if (!need(c, a, 1, 1, ".paint WIN")) return false;
        ZK_Win_Headless* w = window(c, a[0]);
        if (!w) return false;
        w->redraw({0, 0, w->width, w->height});
        return true;
    });
    c.addDirective("png", ".png WIN FILE            write the window's picture as PNG", [](Console& c, const auto& a) {
        if (!need(c, a, 2, 2, ".png WIN FILE")) return false;
        ZK_Win_Headless* w = window(c, a[0]);
        if (!w) return false;
        // Takes the screen as it stands. Nothing is repainted here, so a script that wants a fresh
        // picture runs .paint first.
        if (!zk_write_png(w->screen, a[1].c_str())) return c.fail("cannot write '" + a[1] + "'");
        return true;
    });
    c.addDirective("pixel", ".pixel WIN X Y           print the window pixel as 0xAARRGGBB", [](Console& c, const auto& a) {
        if (!need(c, a, 3, 3, ".pixel WIN X Y")) return false;
        ZK_Win_Headless* w = window(c, a[0]);
        int32_t x, y;
        // The window is tested before its size is read. The limits are inclusive, so a width of
        // 200 allows X from 0 to 199.
        if (!w || !coordinate(c, a[1], 0, w->width - 1, x) || !coordinate(c, a[2], 0, w->height - 1, y)) return false;
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", w->screen.at(x, y).argb());
        c.out() << text << '\n';
        return true;
    });
    c.addDirective("mouse", ".mouse WIN move|down|up|leave X Y   deliver a mouse event as the window procedure would",
                   [](Console& c, const auto& a) {
        // Three words would be X without Y. need() accepts that count, so it is refused
        // separately, and other bad counts are not reported twice.
        if (!need(c, a, 2, 4, ".mouse WIN move|down|up|leave X Y") || a.size() == 3) return a.size() == 3 ? c.fail("usage: .mouse WIN move|down|up|leave X Y") : false;
        ZK_Win_Headless* w = window(c, a[0]);
        if (!w) return false;
        ZK_Mouse_Event e{ZK_Mouse_Kind::move};
        if (a[1] == "move") e.kind = ZK_Mouse_Kind::move;
        else if (a[1] == "down") e.kind = ZK_Mouse_Kind::down;
        else if (a[1] == "up") e.kind = ZK_Mouse_Kind::up;
        else if (a[1] == "leave") e.kind = ZK_Mouse_Kind::leave;
        else return c.fail("'" + a[1] + "' is not move, down, up or leave");
        if (a.size() == 4) {
            // Signed 16-bit halves, as the window procedure's messages carry them.
            if (!coordinate(c, a[2], -32768, 32767, e.x) || !coordinate(c, a[3], -32768, 32767, e.y)) return false;
        } else if (e.kind == ZK_Mouse_Kind::move || e.kind == ZK_Mouse_Kind::down) {
            // Only up and leave may omit the position; the event then keeps the coordinates it was
            // created with.
            return c.fail("move and down need X Y");
        }
        w->mouse(e);
        return true;
    });
    c.addDirective("res", ".res RESOURCE FILE       write the bytes of a \"DATA\" resource to a file", [](Console& c, const auto& a) {
        if (!need(c, a, 2, 2, ".res RESOURCE FILE")) return false;
        const auto* b = static_cast<const unsigned char*>(ZK_resource(a[0].c_str()));
        if (!b) return c.fail("no resource '" + a[0] + "'");
        const unsigned char* span;
        size_t length = 0, size = 0;
        // The bytes to write come from b; this second lookup supplies the embedded length that
        // limits them.
        zk_platform_resource_span(a[0].c_str(), span, length);
        if (!resource_size(b, length, size)) return c.fail("resource '" + a[0] + "' is neither a picture nor a preset");
        // Must precede the write, which reads size bytes from b. A longer embedded length is
        // accepted and the surplus is not written: 144 bytes with a computed size of 140 yield a
        // 140-byte file.
        if (size > length) return c.fail("resource '" + a[0] + "' is shorter than its header says");
        std::ofstream out(a[1], std::ios::binary);
        // A failed open makes the write fail too, so one message covers both. The explicit flush
        // brings out errors that would otherwise surface unnoticed when the stream is destroyed.
        if (!out.write(reinterpret_cast<const char*>(b), static_cast<std::streamsize>(size)) || !out.flush())
            return c.fail("cannot write '" + a[1] + "'");
        return true;
    });
    c.addDirective("line", ".line NAME               bind a new palette line (for -ln $NAME)", [](Console& c, const auto& a) {
        if (!need(c, a, 1, 1, ".line NAME") || !valid_name(c, a[0])) return false;
        auto* l = new ZK_Wid_Pal_Line;
        // The callback is the only thing here that frees the line, so the pointer is handed to the
        // console at once.
        c.bindOwned(a[0], l, zk_takes::line, [l] { delete l; });
        return true;
    });
    c.addDirective("value", ".value NAME              bind a new value that prints what widgets write into it (for -var $NAME)",
                   [](Console& c, const auto& a) {
        if (!need(c, a, 1, 1, ".value NAME") || !valid_name(c, a[0])) return false;
        auto* v = new WatchedValue(c, a[0]);
        // The value is registered under the same name that its notify lines print, so output can
        // be matched to the script's $NAME.
        c.bindOwned(a[0], v, zk_takes::value, [v] { delete v; });
        return true;
    });
}
