// The application's life cycle: construction, init in its fixed order, attach/detach of the editor's
// widgets, destroy, the clock broadcast and the host's view of the parameters.
#include "app/application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "ZK/core/globals.h"
#include "ZK/core/interpreter.h"
#include "app/param.h"
#include "app/send.h"

struct ZK_Application::RecordStore {
    std::unique_ptr<Param> owned[zk_record_count];
};

namespace {

template <size_t... N>
void make_host_records(std::unique_ptr<ZK_Application::Param>* out, std::index_sequence<N...>) {
    ((out[N] = std::make_unique<zk_param<static_cast<int>(N)>>()), ...);
}

}  // namespace

ZK_Application::ZK_Application()
    : dialog(nullptr, "Preset file (*.ruxa)\0*.ruxa\0"), recordStore(std::make_unique<RecordStore>()) {
    std::unique_ptr<Param>* owned = recordStore->owned;
    make_host_records(owned, std::make_index_sequence<zk_sound_param_count>());
    owned[kPresetName] = std::make_unique<zk_param_preset_name>();
    owned[kPresetChanged] = std::make_unique<zk_param_preset_changed>();
    for (int32_t r = kSpeakerButtonFirst; r < zk_record_count; ++r) {
        auto control = std::make_unique<zk_param_control>();
        control->record = r;
        owned[r] = std::move(control);
    }
    for (int32_t r = 0; r < zk_record_count; ++r) {
        records[r] = owned[r].get();
        records[r]->index = r;
    }
}

ZK_Application::~ZK_Application() {
    // The plug-in calls destroy; an application dropped without it still frees its objects.
    if (!destroyed) destroy();
}

ZK_result ZK_Application::init() {
    currentProgram = 0;
    editorWidth = 858;
    editorHeight = 280;
    blockLength = zk_block_length;
    {
        const std::lock_guard building(zk_construction_lock());
        buildChain();
        zk_build_editor(*this);
    }
    zk_setup_param_table(*this);
    loading = 1;
    for (int32_t n = 0; n < zk_host_param_count; ++n) records[n]->notify(this);
    loading = 0;
    loadProgram();
    return ZK_OK;
}

ZK_result ZK_Application::attach(ZK_Win* w) {
    window = w;
    dialog.window = w;
    for (ZK_Wid* widget : widgets) zk_send("ZK_Wid %o -win %o", widget, w);
    return ZK_OK;
}

ZK_result ZK_Application::detach() {
    for (ZK_Wid* widget : widgets) zk_send("ZK_Wid %o -win 0", widget);
    return ZK_OK;
}

ZK_result ZK_Application::destroy() {
    if (destroyed) return ZK_OK;
    destroyed = true;
    const std::lock_guard tearingDown(zk_construction_lock());
    // Effects before the buffers they read, the pipe last.
    for (ZK_Effect*& e : effects) {
        zk_send("%o -delete", e);
        e = nullptr;
    }
    delays = zk_delay_handles{};
    for (ZK_Buffer*& b : buffers) {
        zk_send("%o -delete", b);
        b = nullptr;
    }
    zk_send("%o -delete", pipe);
    pipe = nullptr;
    for (int32_t n = zk_widget_count - 1; n >= 0; --n) {
        if (widgets[n]) ZK_cmd("%o -delete", widgets[n]);
        else std::puts("NULL WIDGET");
        widgets[n] = nullptr;
    }
    for (Param* p : records) p->knob = nullptr;
    return ZK_OK;
}

void ZK_Application::setClock(int32_t hz) {
    clock = hz;
    // The filters after the oversampler run at eight times the rate.
    int32_t over = static_cast<int32_t>(static_cast<uint32_t>(hz) * 8u);
    for (int32_t n = 0; n < zk_effect_count; ++n) {
        bool oversampled = n == zk_fx_D(11) || n == zk_fx_D(12);
        zk_send("ZK_Effect %o -clock %i", effects[n], oversampled ? over : hz);
    }
}

namespace {

bool host_index(int32_t index) { return index >= 0 && index < zk_host_param_count; }

// The host's texts: at most 7 characters in a cleared 8-byte buffer.
void cut7(char* text8, const char* full) {
    std::memset(text8, 0, 8);
    size_t n = std::strlen(full);
    std::memcpy(text8, full, n < 7 ? n : 7);
}

}  // namespace

void ZK_Application::setParameter(int32_t index, float x) {
    // A host may send anything: NaN changes nothing, the rest is held to the normalized range.
    if (!host_index(index) || std::isnan(x)) return;
    x = std::clamp(x, 0.0f, 1.0f);
    records[index]->setNormalized(x);
    records[index]->notify(this);
}

float ZK_Application::getParameter(int32_t index) const {
    return host_index(index) ? records[index]->normalized() : 0.0f;
}

void ZK_Application::parameterName(int32_t index, char* text8) const {
    const Param* p = host_index(index) ? records[index] : nullptr;
    cut7(text8, !p ? "" : p->hostName ? p->hostName : p->name);
}

void ZK_Application::parameterDisplay(int32_t index, char* text8) const {
    char full[96] = "";
    if (host_index(index)) {
        const Param& p = *records[index];
        switch (p.kind) {
            case ZK_KIND_INT: std::snprintf(full, sizeof full, "%d%s%s", p.i(), " ", p.label); break;
            case ZK_KIND_REAL:
                std::snprintf(full, sizeof full, "%f%s%s", static_cast<double>(p.r()), " ", p.label);
                break;
            case ZK_KIND_SWITCH: std::snprintf(full, sizeof full, "%s", p.i() != 0 ? p.onText : p.offText); break;
            default: break;
        }
    }
    cut7(text8, full);
}

void ZK_Application::parameterLabel(int32_t index, char* text8) const {
    char full[96] = "";
    if (host_index(index)) {
        const Param& p = *records[index];
        if (p.kind == ZK_KIND_SWITCH) std::snprintf(full, sizeof full, "%s/%s", p.label, p.label2);
        else std::snprintf(full, sizeof full, "%s", p.label);
    }
    cut7(text8, full);
}
