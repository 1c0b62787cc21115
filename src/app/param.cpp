// The parameter record: conversions between the host's normalized 0..1 and the record's own value,
// the texts the host shows, and notify, the one road by which every new value takes effect.
#include "app/param.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ZK/core/fixed.h"
#include "app/send.h"

// The fallback bounds go in first, so without a knob they stand. With one, its current "-mn" and
// "-mx" replace them. mn may exceed mx: record 9's knob runs from 100 to 2.
void ZK_Application::Param::range(float& mn, float& mx) const {
    mn = knobMin;
    mx = knobMax;
    if (knob) ZK_cmd("ZK_Wid_Knob %o -mn -mx", knob, &mn, &mx);
}

// Only writes the value; the caller must still call notify for it to take effect.
void ZK_Application::Param::setNormalized(float x) {
    switch (kind) {
        case ZK_KIND_INT: {
            // The fraction just under 1 gives each integer an almost equal share of 0..1 and keeps
            // x = 1 inside the bounds: for 0..7, 1 gives 7.999999999, cut to 7.
            double span = static_cast<double>(maximum) - minimum + 0.999999999;
            setInt(zk_trunc_i32(static_cast<double>(x) * span + minimum));
            break;
        }
        case ZK_KIND_REAL: {
            float mn, mx;
            range(mn, mx);
            // Also holds for a reversed range: with 100 to 2, x = 0.5 gives 51.
            setReal(mn + x * (mx - mn));
            break;
        }
        case ZK_KIND_SWITCH: setInt(x > 0.5f ? 1 : 0); break;
        default: break;
    }
}

bool ZK_Application::Param::bound(uint32_t& stored) const {
    switch (kind) {
        case ZK_KIND_INT: {
            const int32_t v = static_cast<int32_t>(stored);
            stored = static_cast<uint32_t>(std::clamp(v, minimum, maximum));
            return true;
        }
        case ZK_KIND_REAL: {
            float v;
            std::memcpy(&v, &stored, sizeof v);
            // Tested before clamping, because a NaN would pass through std::clamp unchanged. On
            // false, stored keeps its old bits.
            if (!std::isfinite(v)) return false;
            float mn, mx;
            range(mn, mx);
            // std::clamp needs its lower bound first, and a reversed knob range has it second.
            v = std::clamp(v, std::min(mn, mx), std::max(mn, mx));
            std::memcpy(&stored, &v, sizeof v);
            return true;
        }
        case ZK_KIND_SWITCH: stored = stored != 0 ? 1u : 0u; return true;
        default: return true;
    }
}

float ZK_Application::Param::normalized() const {
    switch (kind) {
        case ZK_KIND_INT: {
            double span = static_cast<double>(maximum) - minimum + 1.0;
            // Returns the middle of the integer's share, so rounding can't tip it into a neighbour
            // on the way back: for 0..7, 3 gives 3.5 / 8 = 0.4375, which setNormalized turns into
            // 3 again.
            return static_cast<float>((static_cast<double>(i()) - minimum + 0.5) / span);
        }
        case ZK_KIND_REAL: {
            float mn, mx;
            range(mn, mx);
            return (r() - mn) / (mx - mn);
        }
        case ZK_KIND_SWITCH: return i() != 0 ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

void ZK_Application::Param::nameText(char* out, size_t size) const { std::snprintf(out, size, "%s", name); }

void ZK_Application::Param::valueText(char* out, size_t size) const {
    switch (kind) {
        case ZK_KIND_INT: std::snprintf(out, size, "%i", i()); break;
        case ZK_KIND_REAL: std::snprintf(out, size, "%f", static_cast<double>(r())); break;
        case ZK_KIND_SWITCH: std::snprintf(out, size, "%s", i() != 0 ? "On" : "Off"); break;
        // A buffer of size 0 has no room even for the terminator.
        default: if (size) out[0] = 0; break;
    }
}

void ZK_Application::Param::labelText(char* out, size_t size) const { std::snprintf(out, size, "%s", label); }

void ZK_Application::Param::apply(ZK_Application&) {}

// Host parameters 0..42: show the value on the parameter's widget, apply it, and mark the preset
// changed unless a factory program is being loaded.
void ZK_Application::Param::notify(void* user) {
    auto* app = static_cast<ZK_Application*>(user);
    if (!app) return;
    apply(*app);
    // Record 44 overrides notify and only updates its text, so this call doesn't recurse.
    if (!app->loading) {
        Param* changed = app->records[44];
        changed->setInt(1);
        changed->notify(app);
    }
}

void zk_param_preset_name::notify(void* user) {
    auto* app = static_cast<ZK_Application*>(user);
    if (!app) return;
    // A preset file or a host value may bring any number: show and step from a valid program.
    int32_t program = i();
    // Only the local copy is held to the table; the record keeps the number it was given.
    if (program < 0) program = 0;
    if (program > zk_program_count - 1) program = zk_program_count - 1;
    ZK_Wid* text = app->widgets[zk_wid_preset_name];
    zk_send("ZK_Wid_Text %o -text %s", text, zk_factory_programs[program].display);
    if (text) zk_app_refresh(text);
    app->currentProgram = program;
    // Stepping back is disabled at the first program and stepping on at the last.
    zk_send("%o -enabled %i", app->widgets[zk_wid_last], app->currentProgram > 0 ? 1 : 0);
    zk_send("%o -enabled %i", app->widgets[zk_wid_next], app->currentProgram < zk_program_count - 1 ? 1 : 0);
}

void zk_param_preset_changed::notify(void* user) {
    auto* app = static_cast<ZK_Application*>(user);
    if (!app) return;
    ZK_Wid* text = app->widgets[zk_wid_change_state];
    zk_send("ZK_Wid_Text %o -text %s", text, i() != 0 ? "changed" : "original");
    if (text) zk_app_refresh(text);
}

void zk_param_control::notify(void* user) {
    auto* app = static_cast<ZK_Application*>(user);
    if (!app) return;
    // Speaker buttons pass their choice on to record 30: record 47 sets type 2. Its notify then
    // applies the type and marks the preset changed.
    if (record >= 45 && record <= 52) {
        Param* type = app->records[30];
        type->setInt(record - 45);
        type->notify(app);
        return;
    }
    switch (record) {
        case 53:
        case 54: {
            ZK_Wid* button = app->widgets[record == 53 ? zk_wid_save : zk_wid_load];
            // The button shows 1 for as long as the save or load call runs, and 0 once it returns.
            zk_send("ZK_Wid_Butt %o -val %i", button, 1);
            if (record == 53) app->savePresetFile();
            else app->loadPresetFile();
            zk_send("ZK_Wid_Butt %o -val %i", button, 0);
            if (app->window) zk_app_forget_mouse(app->window);
            break;
        }
        case 55: app->stepProgram(-1, zk_wid_last); break;
        case 56: app->stepProgram(+1, zk_wid_next); break;
        default: break;
    }
}
