/*
 * Connects a device's block callback to the plug-in's effect. create must come first, since start
 * refuses to run without an effect. start and stop belong to the program thread and process to the
 * device thread; they meet in running_, which start sets before the device begins and stop clears
 * before it waits for callbacks_inside to reach zero. Each period is copied into the host's own
 * buffers, processed there and copied out again. The editor uses the same effect but needs no
 * running device.
 */
#include "standalone/standalone_host.h"

#include <algorithm>
#include <thread>

#include "korvessa_bridge.h"
#include "plugin/entry.h"

// One slot for the whole process: a callback reaches the host that was started last.
std::atomic<zk_standalone_host*> zk_standalone_host::running_{nullptr};

namespace {
// Block callbacks inside process() right now: stop() waits for them to leave before the device frees
// its channels. Only the program thread waits; the device thread never does.
std::atomic<int> callbacks_inside{0};

// Room for the longest period; the channel's length is the current period's.
void bind(ZK_Rts::Chan& chan, std::vector<float>& storage, int32_t length) {
    // With a mode of 256 frames the storage holds 8192 samples while the length says 256, so
    // process can follow a longer period without allocating. The buffer pointer is taken after
    // assign, which may move the storage.
    storage.assign(static_cast<size_t>(std::max(length, zk_standalone_host::maxPeriod)), 0.0f);
    chan.buffer = storage.data();
    chan.length = length;
}
}  // namespace

zk_standalone_host::zk_standalone_host() = default;

// Both calls do nothing when there is nothing to end. vst_ is a member and so is destroyed after
// this body, which keeps the effect alive for them.
zk_standalone_host::~zk_standalone_host() {
    stop();
    closeEditor();
}

bool zk_standalone_host::create(std::string& error) {
    if (!vst_.create(&VSTPluginMain, error)) return false;
    vst_.dispatch(effOpen);
    return true;
}

bool zk_standalone_host::start(ZK_Rts* device, int32_t modeIndex, std::string& failure) {
    // A device still running is closed first, so start also serves to change the device or the
    // mode.
    stop();
    if (!device || !effect()) {
        failure = "no device";
        return false;
    }
    ZK_result r = device->init();
    if (r != ZK_OK) {
        failure = std::string("init: ") + (r ? r : "failed");
        device->exit();
        return false;
    }
    ZK_Rts::Mode* m = device->modeAt(modeIndex);
    if (!m) {
        failure = "choosing mode " + std::to_string(modeIndex) + ": the device has " +
                  std::to_string(device->modes.count) + (device->modes.count == 1 ? " mode" : " modes");
        device->exit();
        return false;
    }
    // Everything the block callback uses exists before the device can call it.
    const int32_t n = std::max(m->blockLength, 0);
    bind(inChan_, in_, n);
    bind(leftChan_, left_, n);
    bind(rightChan_, right_, n);
    bind(silentChan_, silence_, n);
    // Rate and block size are set while the effect is still suspended; effMainsChanged with 1 then
    // resumes it and effStartProcess follows. stop undoes these last two in reverse order.
    vst_.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(m->rate));
    vst_.dispatch(effSetBlockSize, 0, n);
    vst_.dispatch(effMainsChanged, 0, 1);
    vst_.dispatch(effStartProcess);
    suspended_ = false;
    periods_.store(0, std::memory_order_relaxed);
    // From here on stop can clean up, as it acts only when device_ is set. The failures above had
    // to call exit themselves for that reason.
    device_ = device;
    // Published before mode is called, because the device may call back before that call returns.
    running_.store(this);
    r = device->mode(m);
    if (r != ZK_OK) {
        failure = std::string("mode: ") + (r ? r : "failed");
        stop();
        return false;
    }
    return true;
}

void zk_standalone_host::rateChanged(int32_t rate) {
    // By the interface's convention the rate changes while the effect is suspended.
    vst_.dispatch(effMainsChanged, 0, 0);
    vst_.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    vst_.dispatch(effMainsChanged, 0, 1);
}

void zk_standalone_host::stop() {
    if (!device_) return;
    // The exchange clears the slot only if it still holds this host, so stopping one host does not
    // cut off another that started later.
    zk_standalone_host* self = this;
    // Sequentially consistent with the callback's two steps: either it sees no host, or stop sees it inside.
    running_.compare_exchange_strong(self, nullptr);
    while (callbacks_inside.load() != 0) std::this_thread::yield();
    device_->free();
    device_->exit();
    device_ = nullptr;
    if (!suspended_) {
        vst_.dispatch(effStopProcess);
        vst_.dispatch(effMainsChanged, 0, 0);
        suspended_ = true;
    }
}

void zk_standalone_host::blockCallback() {
    // The count rises before running_ is read. In the other order stop could see zero and free the
    // device while this thread already held the host.
    callbacks_inside.fetch_add(1);
    if (zk_standalone_host* host = running_.load()) host->process();
    callbacks_inside.fetch_sub(1);
}

void zk_standalone_host::process() {
    ZK_Rts* d = device_;
    if (!d || !d->current) return;
    ZK_Rts::Chan* guitar = ZK_Rts::chanAt(d->inputs, 0);
    ZK_Rts::Chan* first = ZK_Rts::chanAt(d->outputs, 0);
    // This period's length is the device's (a JACK server may change its period between two).
    const int32_t n = guitar ? guitar->length : first ? first->length : inChan_.length;
    // A period larger than the buffers is skipped whole and not counted, since growing them would
    // allocate on the device thread.
    if (n < 0 || n > static_cast<int32_t>(in_.size())) return;
    // copyBuffer wants equal lengths, so all four channels follow the period before the first
    // copy.
    inChan_.length = leftChan_.length = rightChan_.length = silentChan_.length = n;
    if (guitar) ZK_Rts::copyBuffer(&inChan_, guitar);
    else std::fill(in_.begin(), in_.begin() + n, 0.0f);
    float* ins[1] = {in_.data()};
    float* outs[2] = {left_.data(), right_.data()};
    AEffect* e = effect();
    e->processReplacing(e, ins, outs, inChan_.length);
    // Output 0 gets left, 1 gets right and those from 2 on get silence; a device with one output
    // plays the left channel alone.
    int32_t index = 0;
    for (ZK_Rts::Chan* out : d->outputs.owners<ZK_Rts::Chan>())
        ZK_Rts::copyBuffer(out, index == 0 ? &leftChan_ : index == 1 ? &rightChan_ : &silentChan_), ++index;
    periods_.fetch_add(1, std::memory_order_relaxed);
}

// editorOpen_ refuses a second opening and lets closeEditor send effEditClose just once for each
// effEditOpen.
bool zk_standalone_host::openEditor(void* parent) {
    if (editorOpen_ || !effect() || !(effect()->flags & effFlagsHasEditor)) return false;
    vst_.dispatch(effEditOpen, 0, 0, parent);
    editorOpen_ = true;
    return true;
}

void zk_standalone_host::closeEditor() {
    if (!editorOpen_) return;
    vst_.dispatch(effEditClose);
    editorOpen_ = false;
}

void zk_standalone_host::idle() {
    if (editorOpen_) vst_.dispatch(effEditIdle);
}

// The effect answers by pointing rect at its own rectangle; if it leaves rect null, the width is
// 0. The const_cast is needed because dispatch is not const.
int32_t zk_standalone_host::editorWidth() const {
    ERect* rect = nullptr;
    const_cast<zk_vst_host&>(vst_).dispatch(effEditGetRect, 0, 0, &rect);
    return rect ? rect->right - rect->left : 0;
}

int32_t zk_standalone_host::editorHeight() const {
    ERect* rect = nullptr;
    const_cast<zk_vst_host&>(vst_).dispatch(effEditGetRect, 0, 0, &rect);
    return rect ? rect->bottom - rect->top : 0;
}

bool zk_standalone_host::applySound(const zk_amp_options& options, std::string& error) {
    // A given program hands the whole job to zk_apply_amp_options. Without one, the preset is
    // loaded before the single settings, so that --set overrides the preset's values.
    if (!options.program.empty()) return zk_apply_amp_options(effect(), options, error);
    if (!options.preset.empty() && !zk_bridge_load_preset(effect(), options.preset, error)) {
        error = options.preset + ": " + error;
        return false;
    }
    return zk_apply_settings(effect(), true, options.sets, error);
}

// Without an effect a parameter reads as 0, and setParameter does nothing.
float zk_standalone_host::parameter(int32_t index) const {
    AEffect* e = effect();
    return e ? e->getParameter(e, index) : 0.0f;
}

void zk_standalone_host::setParameter(int32_t index, float value) {
    if (AEffect* e = effect()) e->setParameter(e, index, value);
}
