// ZK_Application::Param: one parameter record. A ZK_value whose 32-bit value is the parameter's value
// as the engine applied it, beside the value recorded for every thread, with a name, a label, the
// range of its knob and integer bounds.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>

#include "ZK/core/value.h"
#include "app/application.h"
#include "app/apply_table.h"

inline constexpr int32_t ZK_KIND_SWITCH = 6;  // the application's own kind: on/off, values 0 and 1

class ZK_Application::Param : public ZK_value {
public:
    const char* name = "";
    const char* hostName = nullptr;  // what the host is told where the cut name would be ambiguous
    const char* label = "Yes";   // integer and real: the unit; switch: the first text of the pair
    const char* label2 = "No";   // switch: the second text
    const char* offText = "Off";  // switch: what the host display shows for 0 and for 1
    const char* onText = "On";
    int32_t index = -1;           // position among the records
    int32_t minimum = 0;         // integer parameters
    int32_t maximum = 0;
    // The real range, taken from the knob when the editor is built (the table's where there is none).
    // Fixed after init, so any thread reads it.
    float knobMin = 0.0f, knobMax = 1.0f;

    // Two copies of the value. recorded is the parameter's value as the host, the editor and the
    // presets see it: written and read on any thread, at once. The record's own value word
    // (ZK_value::value, read through i() and r()) is what the engine last applied: written and read
    // only by whoever owns the engine (ZK_Application::applyChanges).
    std::atomic<uint32_t> recorded{0};

    // What the parameter's widget is bound to with "-var": the widget writes the value word here and
    // notifies, and the record takes it as an edit. The record's own word stays the engine's.
    class Input : public ZK_value {
    public:
        explicit Input(Param& owner) : owner_(owner) {}
        // Editor thread.
        void notify(void* user) override;

    private:
        Param& owner_;
    };
    Input input{*this};

    Param() = default;

    // The record's own word was written by a caller that owns the engine (a tool, a test, init): it
    // becomes the recorded value, as the host's values do. user is the application.
    void notify(void* user) override;
    // Editor thread: the parameter's widget wrote bits. Host parameters record them and show the
    // editor at once; the control records act on them.
    virtual void edited(ZK_Application& app, uint32_t bits);
    // The editor's side: brings the widgets that show this record to its recorded value. Editor thread.
    virtual void show(ZK_Application& app);
    virtual void nameText(char* out, size_t size) const;
    virtual void valueText(char* out, size_t size) const;
    virtual void labelText(char* out, size_t size) const;
    // What the applied value does to the sound; empty in the base record. Engine owner only.
    virtual void apply(ZK_Application& app);

    int32_t i() const { return asInt(); }
    float r() const { return asReal(); }
    void setInt(int32_t v) { value = static_cast<uint32_t>(v); }
    void setReal(float v) { value = realBits(v); }
    uint32_t bits() const { return static_cast<uint32_t>(value); }
    void setBits(uint32_t b) { value = b; }

    // The recorded value, read as the kind takes it.
    uint32_t recordedBits() const { return recorded.load(std::memory_order_acquire); }
    int32_t recordedInt() const { return static_cast<int32_t>(recordedBits()); }
    float recordedReal() const { return realOf(recordedBits()); }

    // Normalized 0..1 <-> a value word of this record, by kind.
    uint32_t fromNormalized(float x) const;
    float normalized(uint32_t bits) const;
    // The real range.
    void range(float& mn, float& mx) const {
        mn = knobMin;
        mx = knobMax;
    }
    // A stored value from outside (a preset file) held to what this parameter takes: a real into its
    // range, an integer into its bounds, a switch to 0 or 1. False for a real that is no number.
    bool bound(uint32_t& stored) const;

    static uint32_t realBits(float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    static float realOf(uint32_t b) {
        float v;
        std::memcpy(&v, &b, sizeof v);
        return v;
    }
};

// Records 0..42: each parameter is a class of its own whose apply is its effect on the sound.
template <int N>
class zk_param : public ZK_Application::Param {
public:
    void apply(ZK_Application& app) override;
};

// The parameters that only pass their value on share this apply, which reads their row.
void zk_apply_direct(ZK_Application& app, const ZK_Application::Param& p, const zk_direct_apply& row);
template <int N>
void zk_param<N>::apply(ZK_Application& app) {
    constexpr int32_t row = zk_direct_row(N);
    static_assert(row >= 0, "a parameter needs a row in zk_direct_applies or an apply of its own");
    zk_apply_direct(app, *this, zk_direct_applies[row]);
}

// The others have their own, each beside its section's other parameters (apply_*.cpp).
template <> void zk_param<kLimiterState>::apply(ZK_Application& app);
template <> void zk_param<kLfHfBalance>::apply(ZK_Application& app);
template <> void zk_param<kAmplitudeSource>::apply(ZK_Application& app);
template <> void zk_param<kSustain>::apply(ZK_Application& app);
template <> void zk_param<kLimiterOutput>::apply(ZK_Application& app);
template <> void zk_param<kAmplitudeDetectorFrequency>::apply(ZK_Application& app);
template <> void zk_param<kAmplitudeDetectorOrder>::apply(ZK_Application& app);
template <> void zk_param<kOverdriveState>::apply(ZK_Application& app);
template <> void zk_param<kOutputLevel>::apply(ZK_Application& app);
template <> void zk_param<kLimitLevel>::apply(ZK_Application& app);
template <> void zk_param<kEqualizerState>::apply(ZK_Application& app);
template <> void zk_param<kSpeakerState>::apply(ZK_Application& app);
template <> void zk_param<kSpeakerType>::apply(ZK_Application& app);
template <> void zk_param<kReverbState>::apply(ZK_Application& app);

// Record 43 "Preset name" and 44 "Preset changed" show themselves on the preset bar; the control
// records 45..56 act when their buttons are pressed.
class zk_param_preset_name : public ZK_Application::Param {
public:
    void show(ZK_Application& app) override;
};
class zk_param_preset_changed : public ZK_Application::Param {
public:
    void show(ZK_Application& app) override;
};
class zk_param_control : public ZK_Application::Param {
public:
    int32_t record = 0;  // 45..56
    // Editor thread (a press), or a tool or test acting as the editor: the control's action.
    void notify(void* user) override;
    void edited(ZK_Application& app, uint32_t bits) override;
};

// Sets up records 0..44 from the parameter table: kind, name, labels, knob, bounds, initial value.
void zk_setup_param_table(ZK_Application& app);
