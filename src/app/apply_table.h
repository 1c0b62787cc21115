// The parameters whose apply only passes their value on: to one option of one effect, to what is
// computed from several parameters (the limiter's routing, the predelay, the middle band, the
// reflections, the stereo image), or to both. Their records share one apply that reads this table
// (param.h); the other parameters have an apply of their own (apply_*.cpp).
#pragma once
#include <cstdint>

#include "app/chain_labels.h"
#include "app/param_index.h"

class ZK_Application;

// What of the record's value the option receives.
enum class zk_sent : uint8_t {
    nothing,     // no option: only what is computed from it again
    real,        // the value
    complement,  // 1 - value: a wider band is a smaller q
    negated,     // -value
    gain,        // the value in dB, as a gain
    integer,     // a switch or an integer
};

struct zk_direct_apply {
    int32_t param;
    const char* command;            // "%o" the effect, then "%f" or "%i" the value; null with nothing
    int32_t effect;                 // position in the creation order, or -1
    zk_sent sent;
    void (*then)(ZK_Application&);  // what is computed from it besides, or null
};

// Computed from several parameters each (apply_common.cpp).
void zk_limiter_routing(ZK_Application& app);  // "Limit LF", "Limit HF", "Amplitude source"
void zk_predelay(ZK_Application& app);         // the detector frequency and the predelay
void zk_middle_band(ZK_Application& app);      // the middle frequency and width
void zk_early_reflections(ZK_Application& app);  // the first delays, the tail and the room amount
void zk_stereo_image(ZK_Application& app);     // pan and width

inline constexpr zk_direct_apply zk_direct_applies[] = {
    // Limiter
    {kSplitFrequency, "ZK_Effect_Lopass %o -f %f", zk_fx_L(7), zk_sent::real, nullptr},
    {kLimitLf, nullptr, -1, zk_sent::nothing, zk_limiter_routing},
    {kLimitHf, nullptr, -1, zk_sent::nothing, zk_limiter_routing},
    {kLimiterKnee, "ZK_Effect_Dist %o -s %f", zk_fx_L(23), zk_sent::real, nullptr},
    {kAttack, "ZK_Effect_Ampdet %o -f1 %f", zk_fx_L(24), zk_sent::real, nullptr},
    {kRelease, "ZK_Effect_Ampdet %o -f2 %f", zk_fx_L(24), zk_sent::real, nullptr},
    {kCompressionPredelay, nullptr, -1, zk_sent::nothing, zk_predelay},
    {kAddAfterDistortion, "ZK_Effect_Koef %o -k %f", zk_fx_D(18), zk_sent::gain, nullptr},
    // Overdrive
    {kPrefilterFrequency, "ZK_Effect_Bapass %o -f %f", zk_fx_D(3), zk_sent::real, nullptr},
    {kPrefilterBandwidth, "ZK_Effect_Bapass %o -q %f", zk_fx_D(3), zk_sent::complement, nullptr},
    {kCompensation, "ZK_Effect_Dist %o -k %f", zk_fx_D(8), zk_sent::real, nullptr},
    {kAsymmetry, "ZK_Effect_Dist %o -l %i", zk_fx_D(8), zk_sent::integer, nullptr},
    {kOverdriveKnee, "ZK_Effect_Dist %o -s %f", zk_fx_D(8), zk_sent::real, nullptr},
    // Equalizer
    {kLfLevel, "ZK_Effect_Koef %o -k %f", zk_fx_E(3), zk_sent::real, nullptr},
    {kMfLevel, "ZK_Effect_Koef %o -k %f", zk_fx_E(5), zk_sent::real, nullptr},
    {kHfLevel, "ZK_Effect_Koef %o -k %f", zk_fx_E(7), zk_sent::real, nullptr},
    {kMiddleFrequency, nullptr, -1, zk_sent::nothing, zk_middle_band},
    {kMiddleWidth, nullptr, -1, zk_sent::nothing, zk_middle_band},
    // Reverb
    {kFirstDelaysLength, nullptr, -1, zk_sent::nothing, zk_early_reflections},
    {kFirstDelaysBegin, nullptr, -1, zk_sent::nothing, zk_early_reflections},
    {kTailLevel, nullptr, -1, zk_sent::nothing, zk_early_reflections},
    {kRoomAmount, nullptr, -1, zk_sent::nothing, zk_early_reflections},
    {kRoomTone, "ZK_Effect_Bapass %o -f %f", zk_fx_R(17), zk_sent::real, nullptr},
    {kRoomBandwidth, "ZK_Effect_Bapass %o -q %f", zk_fx_R(17), zk_sent::complement, nullptr},
    {kSingingRoom, "ZK_Effect_Shift %o -on %i", zk_fx_R(3), zk_sent::integer, nullptr},
    {kSinging, "ZK_Effect_Shift %o -s %f", zk_fx_R(3), zk_sent::negated, nullptr},
    // Output
    {kPan, nullptr, -1, zk_sent::nothing, zk_stereo_image},
    {kStereoExtend, nullptr, -1, zk_sent::nothing, zk_stereo_image},
    {kMainOutput, "ZK_Effect_Koef %o -k %f", zk_fx_R(1), zk_sent::gain, nullptr},
};

// The row of a parameter, or -1 for one with an apply of its own.
constexpr int32_t zk_direct_row(int32_t param) {
    int32_t row = 0;
    for (const zk_direct_apply& d : zk_direct_applies) {
        if (d.param == param) return row;
        ++row;
    }
    return -1;
}

constexpr bool zk_ends_with_integer(const char* command) {
    int32_t n = 0;
    while (command[n]) ++n;
    return n >= 2 && command[n - 2] == '%' && command[n - 1] == 'i';
}

// A row sends a value exactly where it names an option, as the option's conversion reads it.
constexpr bool zk_direct_rows_are_well_formed() {
    int32_t last = -1;
    for (const zk_direct_apply& d : zk_direct_applies) {
        if (d.param <= last || d.param >= zk_sound_param_count) return false;
        last = d.param;
        if ((d.sent == zk_sent::nothing) != (d.command == nullptr)) return false;
        if ((d.command == nullptr) != (d.effect < 0) || d.effect >= zk_effect_count) return false;
        if (d.command && zk_ends_with_integer(d.command) != (d.sent == zk_sent::integer)) return false;
    }
    return true;
}
static_assert(zk_direct_rows_are_well_formed());
