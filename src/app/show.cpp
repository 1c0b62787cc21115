// What the editor shows of each recorded value: a parameter's knob or button, the widgets a section
// switch enables, the speaker type's buttons and response display, and the preset bar. This is the
// editor's side only (ZK_Application::showChanges); nothing here touches the engine.
#include "app/apply_common.h"
#include "app/speaker_table.h"

namespace {

// "Speaker type": its button among the eight, and the response display's 17 bands.
void show_speaker_type(ZK_Application& app, int32_t type) {
    // A preset or host value outside the table shows the nearest type, as the engine applies it.
    const int32_t t = zk_speaker_index(type);
    for (int32_t i = 0; i < zk_speaker_types; ++i)
        zk_send("ZK_Wid_Butt %o -val %i", app.widgets[zk_wid_speaker_first + i], i == t ? 1 : 0);
    ZK_Wid* display = app.widgets[zk_wid_response];
    if (!display) return;
    for (int32_t k = 0; k < zk_speaker_bands; ++k) {
        // Line 0 is the lowest band, line 16 the highest: (gain in dB + 40) / 60.
        float level = static_cast<float>(zk_speaker_table[t][16 - k] - 60) / 60.0f;
        zk_app_pal_level(display, &app.lines[zk_line_response_first + k], level);
    }
    zk_app_refresh(display);
}

// The recorded value on the record's own knob or button.
void show_value(ZK_Application& app, int32_t n) {
    const ZK_Application::Param& p = *app.records[n];
    const int32_t slot = zk_record_widget[n];
    if (slot < 0) return;
    if (p.kind == ZK_KIND_REAL) zk_send("ZK_Wid_Knob %o -val %f", app.widgets[slot], static_cast<double>(p.recordedReal()));
    else zk_send("ZK_Wid_Butt %o -val %i", app.widgets[slot], p.recordedInt());
}

}  // namespace

void ZK_Application::Param::show(ZK_Application& app) {
    if (index == kSpeakerType) {
        show_speaker_type(app, recordedInt());
        return;
    }
    show_value(app, index);
    // A section state enables or disables the widgets of its section.
    const int32_t v = recordedInt();
    for (int32_t slot = 0; slot < zk_widget_count; ++slot)
        if (zk_layout_switched(slot, index)) zk_send("ZK_Wid %o -enabled %i", app.widgets[slot], v);
}

void zk_param_preset_name::show(ZK_Application& app) {
    const int32_t program = zk_program_index(recordedInt());
    ZK_Wid* text = app.widgets[zk_wid_preset_name];
    zk_send("ZK_Wid_Text %o -text %s", text, zk_factory_programs[program].display);
    if (text) zk_app_refresh(text);
    zk_send("%o -enabled %i", app.widgets[zk_wid_last], program > 0 ? 1 : 0);
    zk_send("%o -enabled %i", app.widgets[zk_wid_next], program < zk_program_count - 1 ? 1 : 0);
}

void zk_param_preset_changed::show(ZK_Application& app) {
    ZK_Wid* text = app.widgets[zk_wid_change_state];
    zk_send("ZK_Wid_Text %o -text %s", text, recordedInt() != 0 ? "changed" : "original");
    if (text) zk_app_refresh(text);
}
