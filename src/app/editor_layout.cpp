#include "app/editor_layout.h"

#include "ZK/core/interpreter.h"
#include "ZK/core/value.h"
#include "ZK/gui/wid.h"
#include "app/application.h"
#include "app/param.h"

namespace {

// The substitutions of a creation command after its class name, in order: the handle's place comes
// first, then the values of the table row. Only these forms occur in the layout.
enum class shape { none, i, ii, iiii, s, sii, iioo, other };

constexpr shape shape_of(const char* command) {
    char seen[8] = {};
    int n = 0;
    for (const char* p = command; *p; ++p) {
        if (p[0] != '%' || (p[1] != 'i' && p[1] != 's' && p[1] != 'o')) continue;
        if (p[2] != 0 && p[2] != ' ') continue;
        if (n == 7) return shape::other;
        seen[n++] = p[1];
    }
    auto is = [&](const char* want) {
        int k = 0;
        for (; want[k]; ++k)
            if (k >= n || seen[k] != want[k]) return false;
        return k == n;
    };
    if (n == 0) return shape::none;
    if (is("i")) return shape::i;
    if (is("ii")) return shape::ii;
    if (is("iiii")) return shape::iiii;
    if (is("s")) return shape::s;
    if (is("sii")) return shape::sii;
    if (is("iioo")) return shape::iioo;
    return shape::other;
}

// Every row must be one of the forms create() knows, with a text exactly where it takes one and one
// of the records exactly where it binds one.
constexpr bool layout_is_well_formed() {
    for (const zk_layout_entry& e : zk_layout) {
        shape s = shape_of(e.command);
        if (s == shape::other) return false;
        if ((s == shape::s || s == shape::sii) != (e.text != nullptr)) return false;
        if ((s == shape::iioo) != (e.record >= 0) || e.record >= zk_record_count) return false;
    }
    return true;
}
static_assert(layout_is_well_formed());

ZK_Wid* create(const zk_layout_entry& e, const zk_editor_targets& t) {
    void* handle = nullptr;
    const int32_t* v = e.values;
    switch (shape_of(e.command)) {
        case shape::none: ZK_cmd(e.command, &handle); break;
        case shape::i: ZK_cmd(e.command, &handle, v[0]); break;
        case shape::ii: ZK_cmd(e.command, &handle, v[0], v[1]); break;
        case shape::iiii: ZK_cmd(e.command, &handle, v[0], v[1], v[2], v[3]); break;
        case shape::s: ZK_cmd(e.command, &handle, e.text); break;
        case shape::sii: ZK_cmd(e.command, &handle, e.text, v[0], v[1]); break;
        case shape::iioo:
            ZK_cmd(e.command, &handle, v[0], v[1], static_cast<void*>(t.records[e.record]), t.data);
            break;
        case shape::other: break;  // ruled out at compile time
    }
    // The interpreter hands back the object it created; a failed creation leaves the slot empty.
    return static_cast<ZK_Wid*>(static_cast<ZK_Object*>(handle));
}

// A meter's two lines are set up right after the meter itself, and start at level 0.
void add_meter_lines(ZK_Wid* meter, int32_t m, const zk_editor_targets& t) {
    for (int32_t k = 0; k < 2; ++k)
        ZK_cmd(zk_meter_line_command[k], static_cast<void*>(meter), static_cast<void*>(t.lines[2 * m + k]));
}

void add_response_lines(ZK_Wid* display, const zk_editor_targets& t) {
    for (int32_t k = 0; k < zk_response_bands; ++k)
        ZK_cmd(zk_response_line_command, static_cast<void*>(display),
               static_cast<void*>(t.lines[zk_line_response_first + k]), k);
}

}  // namespace

void zk_build_editor_widgets(const zk_editor_targets& t) {
    for (int32_t i = 0; i < zk_widget_count; ++i) {
        ZK_Wid* w = create(zk_layout[i], t);
        t.widgets[i] = w;
        for (int32_t m = 0; m < 4; ++m)
            if (i == zk_wid_meter[m]) add_meter_lines(w, m, t);
        if (i == zk_wid_response) add_response_lines(w, t);
    }
}

void zk_build_editor(ZK_Application& app) {
    ZK_Wid_Pal_Line* lines[zk_line_count];
    for (int32_t n = 0; n < zk_line_count; ++n) lines[n] = &app.lines[n];
    ZK_value* records[zk_record_count];
    // Widgets write into a record's input, never into the record's own word, which is the engine's.
    for (int32_t n = 0; n < zk_record_count; ++n) records[n] = &app.records[n]->input;
    zk_build_editor_widgets({app.widgets, lines, records, &app});
}
