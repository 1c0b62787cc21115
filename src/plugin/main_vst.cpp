#include "plugin/main_vst.h"

#include <algorithm>
#include <cstring>

#include "ZK/core/fixed.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"
#include "app/param.h"
#include "plugin/app_block_io.h"
#include "plugin/meter_feed.h"
#include "plugin/meter_show.h"
#include "plugin/vst_editor.h"

namespace {
// Copies a whole text into a host buffer of the given size, cut and terminated if it must be.
void copy_text(char* out, const char* text, size_t size) {
    std::memset(out, 0, size);
    std::strncpy(out, text, size - 1);
}
}  // namespace

ZK_Main_Vst::ZK_Main_Vst(audioMasterCallback host) : vst_effect_x(host, 1, zk_host_param_count) {
    app.init();
    sizeWindow(app.editorWidth, app.editorHeight);
    if (app.isChunked()) programsAreChunks(true);
    setNumInputs(1);
    setNumOutputs(2);
    setUniqueID(uniqueId);
    setEditor(zk_make_editor(this));
}

ZK_Main_Vst::~ZK_Main_Vst() {
    // A host may close the effect with its editor still open: the screen window (and the thread that
    // serves it) goes before the widgets it shows.
    if (editor && editor->systemWindow()) editor->close();
    // The editor holds the window the widgets draw into: the widgets go first, with the application.
    app.destroy();
}

void ZK_Main_Vst::open() {
    const std::unique_lock own = app.ownEngine();
    if (app.pipe) app.pipe->reset();
}

void ZK_Main_Vst::resume() { app.resume(); }
void ZK_Main_Vst::suspend() { app.suspend(); }

// Host main thread, while the effect is suspended (the VST convention keeps it out of a running pass).
void ZK_Main_Vst::setSampleRate(float rate) {
    // The engine runs on whole hertz; the base keeps its own stored rate.
    const int32_t clock = zk_trunc_i32(rate);
    // State built at another clock rings out under the new coefficients as a burst near full scale: a new
    // rate starts from silence, as a newly opened effect does.
    if (clock != app.clock) {
        const std::unique_lock own = app.ownEngine();
        if (app.pipe) app.pipe->reset();
    }
    app.setClock(clock);
}

void ZK_Main_Vst::getProgramName(char* name) {
    if (name) copy_text(name, "Default program", kVstMaxProgNameLen);
}

bool ZK_Main_Vst::getProgramNameIndexed(int32_t, int32_t, char* text) {
    if (!text) return false;
    copy_text(text, "Default program", kVstMaxProgNameLen);
    return true;
}

void ZK_Main_Vst::getParameterName(int32_t index, char* text) {
    if (text) app.parameterName(index, text);
}
void ZK_Main_Vst::getParameterDisplay(int32_t index, char* text) {
    if (text) app.parameterDisplay(index, text);
}
void ZK_Main_Vst::getParameterLabel(int32_t index, char* text) {
    if (text) app.parameterLabel(index, text);
}

bool ZK_Main_Vst::getParameterProperties(int32_t index, VstParameterProperties* p) {
    if (index < 0 || index >= zk_host_param_count) return false;
    const ZK_Application::Param& record = *app.records[index];
    copy_text(p->label, record.name, sizeof p->label);
    app.parameterName(index, p->shortLabel);
    if (record.kind == ZK_KIND_SWITCH) p->flags |= kVstParameterIsSwitch;
    if (record.kind == ZK_KIND_INT) {
        p->flags |= kVstParameterUsesIntegerMinMax;
        p->minInteger = record.minimum;
        p->maxInteger = record.maximum;
    }
    return true;
}

int32_t ZK_Main_Vst::getChunk(void** data, bool) {
    // The application keeps no state block (address 0, length -1): the host gets 0 bytes.
    const ZK_value state = app.saveState();
    if (data) *data = state.extra > 0 ? state.asPointer() : nullptr;
    return state.extra > 0 && state.asPointer() ? state.extra : 0;
}

int32_t ZK_Main_Vst::setChunk(void* data, int32_t size, bool) {
    ZK_value state;
    state.value = reinterpret_cast<uintptr_t>(data);
    state.kind = ZK_KIND_EMPTY;
    state.extra = size;
    app.loadState(state);
    // Programs are not chunks: nothing of the block was taken.
    return 0;
}

bool ZK_Main_Vst::getEffectName(char* text) {
    copy_text(text, effectName, kVstMaxEffectNameLen);
    return true;
}
bool ZK_Main_Vst::getVendorString(char* text) {
    copy_text(text, vendorString, kVstMaxVendorStrLen);
    return true;
}
bool ZK_Main_Vst::getProductString(char* text) {
    copy_text(text, productString, kVstMaxProductStrLen);
    return true;
}

void ZK_Main_Vst::setParameter(int32_t index, float value) { app.setParameter(index, value); }
float ZK_Main_Vst::getParameter(int32_t index) { return app.getParameter(index); }

zk_block_io ZK_Main_Vst::blockIo() { return zk_app_block_io(app); }

void ZK_Main_Vst::feedMeter() {
    zk_meter_sources sources;
    const zk_buf order[8] = {zk_buf_lim_ampk_lo, zk_buf_lim_ampk_hi, zk_buf_lim_amp, zk_buf_lim_amp_o,
                             zk_buf_dis_amp, zk_buf_dis_amp_o, zk_buf_l_amp, zk_buf_r_amp};
    for (int i = 0; i < 8; ++i) sources.levels[i] = app.buffer(order[i]);
    const zk_meter_reading r = zk_meter_read(app.meterRotation, sources);
    if (r.meter >= 0) zk_meter_show(app, r);
}

void ZK_Main_Vst::processReplacing(float** inputs, float** outputs, int32_t frames) {
    const ZK_Application::Block block(app);
    if (!block.owns()) {
        // Another thread holds the engine (a host that processes while it resumes): silence.
        if (frames > 0 && outputs)
            for (int32_t c = 0; c < 2; ++c)
                if (outputs[c]) std::fill(outputs[c], outputs[c] + frames, 0.0f);
        return;
    }
    processBlock(blockIo(), inputs, outputs, frames);
    feedMeter();
}
