// zk_standalone_host: the amplifier as a program of its own. It builds the plug-in instance through
// its entry point, as a host does, and drives it from a real-time device's block callback: the
// device's input channel 0 into the amplifier through copyBuffer, the amplifier's two outputs to the
// device's first two output channels, any further outputs silent. The block processing and meter
// feed are the plug-in's own (its processReplacing).
//
// For a back end: pass zk_standalone_host::blockCallback to its classInit. Its channels must have the
// mode's block length as length (copyBuffer refuses channels of different lengths for good).
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "ZK/rts/rts.h"
#include "amp_options.h"
#include "vst_host.h"

class ZK_Application;

class zk_standalone_host {
public:
    // Program thread, as everything here but where said otherwise.
    zk_standalone_host();
    // Program thread: stops the device if it runs, then closes the plug-in.
    ~zk_standalone_host();
    zk_standalone_host(const zk_standalone_host&) = delete;
    zk_standalone_host& operator=(const zk_standalone_host&) = delete;

    // Program thread: the plug-in instance (with the editor the program links). false and a reason.
    bool create(std::string& error);
    AEffect* effect() const { return vst_.effect(); }
    zk_vst_host& vst() { return vst_; }

    // Program thread. Opens device in the mode of that number: init, the plug-in set to the mode's
    // rate and block length, then mode; the block callback runs from then on. On failure the device is
    // closed again and failure names the step and its code ("init: Cannot open audio device").
    bool start(ZK_Rts* device, int32_t modeIndex, std::string& failure);
    // Program thread: free, then exit; the plug-in is suspended. Nothing when nothing runs.
    void stop();
    ZK_Rts* device() const { return device_; }
    ZK_Rts::Mode* mode() const { return device_ ? device_->current : nullptr; }
    // The most frames a device hands over in one period (a JACK server's or PipeWire's largest): the
    // buffers hold this many, so that a device may change its period between two periods.
    static constexpr int32_t maxPeriod = 8192;
    // The device's rate changed (a JACK server's): the plug-in takes the new rate. Program thread,
    // while the device calls no block callback.
    void rateChanged(int32_t rate);
    // Periods processed since start (the block callback counts them). Any thread.
    long periods() const { return periods_.load(std::memory_order_relaxed); }

    // The block callback for every back end's classInit. Device thread: allocates nothing, waits on
    // nothing (the meter feed only tries the paint lock).
    static void blockCallback();

    // The editor, in a window the platform made (an HWND, an X11 window). GUI thread.
    bool openEditor(void* parent);
    void closeEditor();
    // GUI thread, from a timer: the editor's periodic GUI-side work (effEditIdle).
    void idle();
    // GUI thread: the editor's size (effEditGetRect).
    int32_t editorWidth() const;
    int32_t editorHeight() const;

    // The command line's program (when given), preset file and settings, as every tool applies them.
    // Without a program none is loaded, so that restored parameters stay. Program thread; false and
    // the error line's text.
    bool applySound(const zk_amp_options& options, std::string& error);
    // Host parameter access by index. Any thread.
    float parameter(int32_t index) const;
    void setParameter(int32_t index, float value);

private:
    void process();  // device thread

    zk_vst_host vst_;
    ZK_Rts* device_ = nullptr;
    bool editorOpen_ = false;
    bool suspended_ = true;
    // The amplifier's side of each copy: its input, two outputs and the silence for further outputs,
    // float channels of the mode's block length.
    std::vector<float> in_, left_, right_, silence_;
    ZK_Rts::Chan inChan_{"in", zk_rts_format_float32, 0};
    ZK_Rts::Chan leftChan_{"left", zk_rts_format_float32, 0};
    ZK_Rts::Chan rightChan_{"right", zk_rts_format_float32, 0};
    ZK_Rts::Chan silentChan_{"silence", zk_rts_format_float32, 0};
    std::atomic<long> periods_{0};

    // The host whose device runs: the block callback has no argument.
    static std::atomic<zk_standalone_host*> running_;
};
