// The application's life cycle: construction, init in its fixed order, attach/detach of the editor's
// widgets, destroy, the clock broadcast, the host's view of the parameters and the road by which
// every new value reaches the engine and the editor.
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

// The header only declares this type, so the constructor and destructor, which need it complete to
// delete it, must stay below this definition.
struct ZK_Application::RecordStore {
    std::unique_ptr<Param> owned[zk_record_count];
};

namespace {

// Each index is a template argument and so a separate class, which a run-time loop could not
// create; the fold expands to one assignment per index.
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
    // The table's values reach the engine first, then program 0 over them; no block can run yet.
    for (int32_t n = 0; n < zk_host_param_count; ++n) records[n]->recorded.store(records[n]->bits());
    mark(zk_all_host_records);
    applyWhereIdle();
    loadProgram();
    showChanges();
    return ZK_OK;
}

ZK_result ZK_Application::attach(ZK_Win* w) {
    window = w;
    dialog.window = w;
    for (ZK_Wid* widget : widgets) zk_send("ZK_Wid %o -win %o", widget, w);
    showChanges();
    return ZK_OK;
}

ZK_result ZK_Application::detach() {
    for (ZK_Wid* widget : widgets) zk_send("ZK_Wid %o -win 0", widget);
    return ZK_OK;
}

ZK_result ZK_Application::destroy() {
    if (destroyed) return ZK_OK;
    destroyed = true;
    const std::unique_lock own = ownEngine();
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
    return ZK_OK;
}

void ZK_Application::setClock(int32_t hz) {
    const std::unique_lock own = ownEngine();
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
uint64_t record_bit(int32_t n) { return uint64_t{1} << n; }

// The host's texts: at most 7 characters in a cleared 8-byte buffer.
void cut7(char* text8, const char* full) {
    std::memset(text8, 0, 8);
    size_t n = std::strlen(full);
    // Copying at most 7 bytes into the cleared 8 keeps a final zero: "0.500000 dB" becomes
    // "0.50000", losing the unit.
    std::memcpy(text8, full, n < 7 ? n : 7);
}

}  // namespace

void ZK_Application::setParameter(int32_t index, float x) {
    // A host may send anything: NaN changes nothing, the rest is held to the normalized range.
    if (!host_index(index) || std::isnan(x)) return;
    x = std::clamp(x, 0.0f, 1.0f);
    setValue(index, records[index]->fromNormalized(x));
}

float ZK_Application::getParameter(int32_t index) const {
    return host_index(index) ? records[index]->normalized(records[index]->recordedBits()) : 0.0f;
}

void ZK_Application::parameterName(int32_t index, char* text8) const {
    const Param* p = host_index(index) ? records[index] : nullptr;
    // The record's ordinary name stands in when it has no separate host name, and a bad index
    // gives an empty text.
    cut7(text8, !p ? "" : p->hostName ? p->hostName : p->name);
}

void ZK_Application::parameterDisplay(int32_t index, char* text8) const {
    char full[96] = "";
    if (host_index(index)) {
        const Param& p = *records[index];
        switch (p.kind) {
            case ZK_KIND_INT: std::snprintf(full, sizeof full, "%d%s%s", p.recordedInt(), " ", p.label); break;
            case ZK_KIND_REAL:
                std::snprintf(full, sizeof full, "%f%s%s", static_cast<double>(p.recordedReal()), " ", p.label);
                break;
            case ZK_KIND_SWITCH:
                std::snprintf(full, sizeof full, "%s", p.recordedInt() != 0 ? p.onText : p.offText);
                break;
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

// The road of every value. Single values and sets meet in the records' recorded words and the two
// masks; the set sequence lets the engine tell a set it may take whole from one being written.

void ZK_Application::mark(uint64_t changed) {
    toApply_.fetch_or(changed, std::memory_order_release);
    toShow_.fetch_or(changed, std::memory_order_release);
}

void ZK_Application::setValue(int32_t index, uint32_t bits) {
    if (!host_index(index)) return;
    records[index]->recorded.store(bits, std::memory_order_release);
    uint64_t changed = record_bit(index);
    if (index == kPresetName) currentProgram.store(zk_program_index(static_cast<int32_t>(bits)));
    if (index < zk_sound_param_count) {
        records[kPresetChanged]->recorded.store(1, std::memory_order_release);
        changed |= record_bit(kPresetChanged);
    }
    mark(changed);
    applyWhereIdle();
}

void ZK_Application::setValues(const uint32_t* bits) {
    {
        const std::lock_guard writing(setWriting_);
        const uint32_t s = setSeq_.load(std::memory_order_relaxed);
        setSeq_.store(s + 1, std::memory_order_relaxed);
        // Released: an engine that reads any of these values sees the odd number after it too.
        for (int32_t n = 0; n < zk_host_param_count; ++n) records[n]->recorded.store(bits[n], std::memory_order_release);
        currentProgram.store(zk_program_index(static_cast<int32_t>(bits[kPresetName])));
        mark(zk_all_host_records);
        setSeq_.store(s + 2, std::memory_order_release);
    }
    applyWhereIdle();
}

bool ZK_Application::applyChanges() {
    const uint32_t seq = setSeq_.load(std::memory_order_acquire);
    if (seq & 1u) return false;  // a set is being written: all of it next time
    const bool newSet = seq != setTaken_;
    uint64_t changed = toApply_.exchange(0, std::memory_order_acquire);
    if (newSet) changed = zk_all_host_records;
    uint32_t bits[zk_host_param_count];
    for (int32_t n = 0; n < zk_host_param_count; ++n)
        if (changed & record_bit(n)) bits[n] = records[n]->recorded.load(std::memory_order_acquire);
    if (setSeq_.load(std::memory_order_relaxed) != seq) {
        // A set began meanwhile: what was read may be part of it. Everything waits for the next time.
        toApply_.fetch_or(changed, std::memory_order_relaxed);
        return false;
    }
    setTaken_ = seq;
    // In parameter order, each value set just before its own apply, as a load has always run.
    for (int32_t n = 0; n < zk_host_param_count; ++n) {
        if (!(changed & record_bit(n))) continue;
        records[n]->setBits(bits[n]);
        records[n]->apply(*this);
    }
    if (newSet) fadeCounter.store(0, std::memory_order_release);
    return true;
}

void ZK_Application::applyWhereIdle() {
    // A set's records stay marked until the engine has taken it, so the mask tells all. Whoever holds
    // the engine looks again after letting it go; a set being written is applied by its writer.
    while (!streaming_.load(std::memory_order_acquire) && toApply_.load(std::memory_order_acquire) != 0) {
        const std::unique_lock own(engine_, std::try_to_lock);
        if (!own.owns_lock() || streaming_.load(std::memory_order_acquire) || !applyChanges()) return;
    }
}

void ZK_Application::showChanges() {
    const std::unique_lock showing(showing_, std::try_to_lock);
    if (!showing.owns_lock()) return;
    const uint64_t changed = toShow_.exchange(0, std::memory_order_acquire);
    for (int32_t n = 0; n < zk_host_param_count; ++n)
        if (changed & record_bit(n)) records[n]->show(*this);
}

void ZK_Application::resume() {
    const std::unique_lock own = ownEngine();
    applyChanges();  // a set still being written goes with the first block
    streaming_.store(true, std::memory_order_release);
}

void ZK_Application::suspend() {
    streaming_.store(false, std::memory_order_release);
    applyWhereIdle();
}

std::unique_lock<std::mutex> ZK_Application::ownEngine() { return std::unique_lock(engine_); }

ZK_Application::Block::Block(ZK_Application& app) : hold_(app.engine_, std::defer_lock) {
    app.streaming_.store(true, std::memory_order_release);
    if (hold_.try_lock()) app.applyChanges();
}
