// ZK_Application::Param: one parameter record. A ZK_value whose 32-bit value is the parameter's own
// value, with a name, a label, the knob whose range is the parameter's range, and integer bounds.
#pragma once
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
    ZK_Wid* knob = nullptr;      // real parameters: the knob whose "-mn"/"-mx" are the range
    int32_t minimum = 0;         // integer parameters
    int32_t maximum = 0;
    // The range the knob is built with, used only while no knob exists (no editor widgets).
    float knobMin = 0.0f, knobMax = 1.0f;

    Param() = default;

    // Called after a new value was written, by whoever wrote it (user is the application): the host
    // on any of its threads, a widget on the editor's thread, a load on the editor's or init's thread.
    void notify(void* user) override;
    virtual void nameText(char* out, size_t size) const;
    virtual void valueText(char* out, size_t size) const;
    virtual void labelText(char* out, size_t size) const;
    // What the value does to the sound; empty in the base record.
    virtual void apply(ZK_Application& app);

    int32_t i() const { return asInt(); }
    float r() const { return asReal(); }
    void setInt(int32_t v) { value = static_cast<uint32_t>(v); }
    void setReal(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        value = bits;
    }
    uint32_t bits() const { return static_cast<uint32_t>(value); }
    void setBits(uint32_t b) { value = b; }

    // Normalized 0..1 <-> the record's own value, by kind.
    void setNormalized(float x);
    float normalized() const;
    // The real range: the knob's, read each time.
    void range(float& mn, float& mx) const;
    // A stored value from outside (a preset file) held to what this parameter takes: a real into its
    // range, an integer into its bounds, a switch to 0 or 1. False for a real that is no number.
    bool bound(uint32_t& stored) const;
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

// Record 43 "Preset name", 44 "Preset changed" and the control records 45..56 act in notify.
class zk_param_preset_name : public ZK_Application::Param {
public:
    void notify(void* user) override;
};
class zk_param_preset_changed : public ZK_Application::Param {
public:
    void notify(void* user) override;
};
class zk_param_control : public ZK_Application::Param {
public:
    int32_t record = 0;  // 45..56
    void notify(void* user) override;
};

// Sets up records 0..44 from the parameter table: kind, name, labels, knob, bounds, initial value.
void zk_setup_param_table(ZK_Application& app);
