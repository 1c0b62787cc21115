// The parameter record: conversions between the host's normalized 0..1 and the record's own value,
// the texts the host shows, and the roads by which a new value enters: the host's, the editor's and
// that of a caller owning the engine all end in ZK_Application::setValue.
#include "app/param.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ZK/core/fixed.h"
#include "app/send.h"

uint32_t ZK_Application::Param::fromNormalized(float x) const {
    switch (kind) {
        case ZK_KIND_INT: {
            // The span falls just short of the count of values, so equal slices of 0..1 truncate
            // to one integer each and x = 1 stays in bounds. With bounds 0..7, x = 1 gives
            // 7.999999999, cut to 7, where a full 8 would overshoot.
            double span = static_cast<double>(maximum) - minimum + 0.999999999;
            return static_cast<uint32_t>(zk_trunc_i32(static_cast<double>(x) * span + minimum));
        }
        case ZK_KIND_REAL: {
            float mn, mx;
            range(mn, mx);
            // The range may run downwards: a knob from 100 to 2 gives 100 at x = 0, 51 at 0.5 and
            // 2 at 1.
            return realBits(mn + x * (mx - mn));
        }
        case ZK_KIND_SWITCH: return x > 0.5f ? 1u : 0u;
        // Other kinds have no normalized form, so the recorded value comes back unchanged.
        default: return recordedBits();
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
            float v = realOf(stored);
            // NaN would pass through the clamp, since its comparisons are false. On this refusal
            // stored keeps what it held.
            if (!std::isfinite(v)) return false;
            float mn, mx;
            range(mn, mx);
            // std::clamp needs its low bound first, and a knob such as 100 to 2 has them reversed.
            stored = realBits(std::clamp(v, std::min(mn, mx), std::max(mn, mx)));
            return true;
        }
        case ZK_KIND_SWITCH: stored = stored != 0 ? 1u : 0u; return true;
        default: return true;
    }
}

float ZK_Application::Param::normalized(uint32_t bits) const {
    switch (kind) {
        case ZK_KIND_INT: {
            double span = static_cast<double>(maximum) - minimum + 1.0;
            // The half step aims at the middle of the integer's slice, so rounding cannot tip the
            // way back into a neighbour. With bounds 0..7, 3 becomes 3.5 / 8 = 0.4375, which
            // fromNormalized turns into 3.4999..., cut to 3.
            return static_cast<float>((static_cast<double>(static_cast<int32_t>(bits)) - minimum + 0.5) / span);
        }
        case ZK_KIND_REAL: {
            float mn, mx;
            range(mn, mx);
            // Holds for a reversed range too, as both differences change sign, but the two ends
            // must differ.
            return (realOf(bits) - mn) / (mx - mn);
        }
        case ZK_KIND_SWITCH: return bits != 0 ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

void ZK_Application::Param::nameText(char* out, size_t size) const { std::snprintf(out, size, "%s", name); }

// Formats the recorded value, not the engine's word, which may lag behind and belongs to the
// engine's owner.
void ZK_Application::Param::valueText(char* out, size_t size) const {
    switch (kind) {
        case ZK_KIND_INT: std::snprintf(out, size, "%i", recordedInt()); break;
        case ZK_KIND_REAL: std::snprintf(out, size, "%f", static_cast<double>(recordedReal())); break;
        case ZK_KIND_SWITCH: std::snprintf(out, size, "%s", recordedInt() != 0 ? "On" : "Off"); break;
        default: if (size) out[0] = 0; break;
    }
}

void ZK_Application::Param::labelText(char* out, size_t size) const { std::snprintf(out, size, "%s", label); }

void ZK_Application::Param::apply(ZK_Application&) {}

void ZK_Application::Param::notify(void* user) {
    if (auto* app = static_cast<ZK_Application*>(user)) app->setValue(index, bits());
}

void ZK_Application::Param::Input::notify(void* user) {
    // The call is virtual: an ordinary parameter records the value, while a control record
    // performs its action.
    if (auto* app = static_cast<ZK_Application*>(user)) owner_.edited(*app, static_cast<uint32_t>(value));
}

void ZK_Application::Param::edited(ZK_Application& app, uint32_t bits) {
    app.setValue(index, bits);
    // The editor's own thread: the widget answers the new value at once.
    app.showChanges();
}

// The action follows whatever the value is, so writing 0 triggers it as well.
void zk_param_control::edited(ZK_Application& app, uint32_t bits) {
    setBits(bits);
    notify(&app);
}

void zk_param_control::notify(void* user) {
    auto* app = static_cast<ZK_Application*>(user);
    if (!app) return;
    if (record >= kSpeakerButtonFirst && record <= kSpeakerButtonLast) {
        // The record's distance from the first button is the type: the third button sets type 2.
        app->setValue(kSpeakerType, static_cast<uint32_t>(record - kSpeakerButtonFirst));
        app->showChanges();
        return;
    }
    switch (record) {
        case kSaveButton:
        case kLoadButton: {
            ZK_Wid* button = app->widgets[record == kSaveButton ? zk_wid_save : zk_wid_load];
            // The button shows as pressed for as long as the file operation runs, and is released
            // only after the widgets have been brought up to date.
            zk_send("ZK_Wid_Butt %o -val %i", button, 1);
            if (record == kSaveButton) app->savePresetFile();
            else app->loadPresetFile();
            app->showChanges();
            zk_send("ZK_Wid_Butt %o -val %i", button, 0);
            if (app->window) zk_app_forget_mouse(app->window);
            break;
        }
        case kLastButton: app->stepProgram(-1, zk_wid_last); break;
        case kNextButton: app->stepProgram(+1, zk_wid_next); break;
        default: break;
    }
}
