// The parameter table: names, kinds, labels, ranges and initial values of the 45 host parameters.
#include <cmath>

#include "ZK/core/interpreter.h"
#include "app/param.h"

namespace {

enum : int32_t { I = ZK_KIND_INT, R = ZK_KIND_REAL, S = ZK_KIND_SWITCH };

struct param_row {
    int32_t index;       // the row's place, checked below: the table reads by name
    const char* name;
    int32_t kind;
    const char* label;   // unit, or the first text of a switch's pair
    const char* label2;  // the second text of a switch's pair
    float at0, at1;      // native value at normalized 0 and 1 (knob range or integer bounds)
    float initial;
};

// Section states show On/Off, the yes/no switches Yes/No, and "Amplitude source" LF/HF.
constexpr param_row rows[zk_host_param_count] = {
    {kLimiterState, "Limiter state", S, "On", "Off", 0, 1, 1},
    {kSplitFrequency, "Split frequency", R, "Hz", nullptr, 200, 1500, 600},
    {kLfHfBalance, "LF/HF balance", R, "dB", nullptr, -10, 10, 0},
    {kAmplitudeSource, "Amplitude source", S, "LF", "HF", 0, 1, 0},
    {kLimitLf, "Limit LF", S, "Yes", "No", 0, 1, 1},
    {kLimitHf, "Limit HF", S, "Yes", "No", 0, 1, 1},
    {kSustain, "Sustain", R, "dB", nullptr, 0, -55, -6},
    {kLimiterKnee, "Knee", R, " of full", nullptr, 0.05f, 1, 0.8f},
    {kLimiterOutput, "Output", R, "dB", nullptr, -40, 0, -6},
    {kAttack, "Attack", R, "Hz", nullptr, 100, 2, 50},
    {kRelease, "Release", R, "Hz", nullptr, 100, 2, 50},
    {kAmplitudeDetectorFrequency, "Amplitude detector frequency", R, "Hz", nullptr, 15, 100, 30},
    {kAmplitudeDetectorOrder, "Amplitude detector order", R, "", nullptr, 0, 1, 0},
    {kCompressionPredelay, "Compression predelay", R, "x a.d. freq.", nullptr, 0, 2, 1},
    {kAddAfterDistortion, "Add after distortion", R, "dB", nullptr, -50, 0, -10},
    {kOverdriveState, "Overdrive state", S, "On", "Off", 0, 1, 1},
    {kOutputLevel, "Output level", R, "dB", nullptr, -40, 0, -6},
    {kPrefilterFrequency, "Prefilter frequency", R, "Hz", nullptr, 200, 1500, 850},
    {kPrefilterBandwidth, "Prefilter bandwidth", R, "x freq.", nullptr, 0.1f, 0.6f, 0.2f},
    {kLimitLevel, "Limit level", R, "dB", nullptr, 0, -73, -15},
    {kCompensation, "Compensation", R, "", nullptr, 0.001f, 0.06f, 0.01f},
    {kAsymmetry, "Assymetry", S, "Yes", "No", 0, 1, 0},
    {kOverdriveKnee, "Knee", R, "from whole", nullptr, 0.01f, 0.99f, 0.5f},
    {kEqualizerState, "Equalizer state", S, "On", "Off", 0, 1, 1},
    {kLfLevel, "LF level", R, "from middle", nullptr, -1, 1, 0},
    {kMfLevel, "MF level", R, "from middle", nullptr, -1, 1, 0},
    {kHfLevel, "HF level", R, "from middle", nullptr, -1, 1, 0},
    {kMiddleFrequency, "Middle frequency", R, "Hz", nullptr, 400, 1000, 500},
    {kMiddleWidth, "Middel width", R, "x mid. freq.", nullptr, 0.9f, 0.3f, 0.5f},
    {kSpeakerState, "Speaker state", S, "On", "Off", 0, 1, 1},
    {kSpeakerType, "Speaker type", I, "", nullptr, 0, 7, 0},
    {kReverbState, "Reverb state", S, "On", "Off", 0, 1, 1},
    {kFirstDelaysLength, "First delays length", R, "of max", nullptr, 0, 1, 0.5f},
    {kFirstDelaysBegin, "First delays begin", R, "of max", nullptr, 0, 1, 0.5f},
    {kTailLevel, "Tail level", R, "of max", nullptr, 0, 1, 0.5f},
    {kRoomAmount, "Room amount", R, "dB", nullptr, -40, 0, -12},
    {kRoomTone, "Room tone", R, "Hz", nullptr, 100, 3000, 600},
    {kRoomBandwidth, "Room bandwidth", R, "of room tone", nullptr, 0.1f, 0.6f, 0.5f},
    {kSingingRoom, "Singing room", S, "Yes", "No", 0, 1, 0},
    {kSinging, "Singing", R, "of max", nullptr, 0, 200, 0.5f},
    {kPan, "Pan", R, "", nullptr, -1.3f, 1.3f, 0},
    {kStereoExtend, "Stereo extend", R, "of max", nullptr, 0, 0.6f, 0},
    {kMainOutput, "Output", R, "dB", nullptr, -50, 6, -1},
    {kPresetName, "Preset name", I, "", nullptr, 0, zk_program_count - 1, 0},
    {kPresetChanged, "Preset changed", S, "Yes", "No", 0, 1, 0},
};

static_assert(kPresetChanged + 1 == zk_host_param_count);
constexpr bool rows_in_index_order() {
    for (int32_t n = 0; n < zk_host_param_count; ++n)
        if (rows[n].index != n) return false;
    return true;
}
static_assert(rows_in_index_order());

// The host sees at most 7 characters of a name, and hosts that keep settings by name mix up
// parameters whose cut names agree ("Knee" twice, "Amplitu" three times). Those get a short name of
// their own; every other parameter's host name is its full name cut to 7 characters.
struct host_name {
    int32_t index;
    const char* name;
};
constexpr host_name host_names[] = {
    {kAmplitudeSource, "AmpSrc"}, {kLimiterKnee, "LimKnee"}, {kLimiterOutput, "LimOut"},
    {kAmplitudeDetectorFrequency, "DetFreq"}, {kAmplitudeDetectorOrder, "DetOrdr"}, {kOutputLevel, "DrvOut"},
    {kPrefilterFrequency, "PreFreq"}, {kPrefilterBandwidth, "PreBand"}, {kLimitLevel, "LimLvl"},
    {kOverdriveKnee, "DrvKnee"}, {kSpeakerType, "SpkType"}, {kFirstDelaysLength, "DlyLen"},
    {kFirstDelaysBegin, "DlyBeg"}, {kSingingRoom, "SingRm"}, {kMainOutput, "MainOut"}, {kPresetName, "Preset"},
    {kPresetChanged, "Changed"},
};

constexpr const char* short_name(int32_t n) {
    for (const host_name& h : host_names)
        if (h.index == n) return h.name;
    return nullptr;
}

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The first 7 characters, compared without regard to case or trailing spaces, as hosts compare.
constexpr bool same_host_name(const char* a, const char* b) {
    int n = 0;
    for (; n < 7 && a[n] && b[n]; ++n)
        if (lower(a[n]) != lower(b[n])) return false;
    auto rest_blank = [n](const char* t) {
        for (int k = n; k < 7 && t[k]; ++k)
            if (t[k] != ' ') return false;
        return true;
    };
    return rest_blank(a) && rest_blank(b);
}

constexpr bool host_names_are_unique() {
    for (const host_name& h : host_names) {
        int length = 0;
        while (h.name[length]) ++length;
        if (length == 0 || length > 7) return false;
    }
    for (int32_t a = 0; a < zk_host_param_count; ++a)
        for (int32_t b = a + 1; b < zk_host_param_count; ++b) {
            const char* na = short_name(a) ? short_name(a) : rows[a].name;
            const char* nb = short_name(b) ? short_name(b) : rows[b].name;
            if (same_host_name(na, nb)) return false;
        }
    return true;
}
static_assert(host_names_are_unique());

}  // namespace

void zk_setup_param_table(ZK_Application& app) {
    for (int32_t n = 0; n < zk_host_param_count; ++n) {
        const param_row& row = rows[n];
        ZK_Application::Param& p = *app.records[n];
        p.kind = row.kind;
        p.name = row.name;
        p.hostName = short_name(n);
        p.label = row.label;
        if (row.label2) p.label2 = row.label2;
        if (row.kind == ZK_KIND_SWITCH) {
            // "LF"/"HF" names its values in order; the other pairs name "on" first.
            bool inOrder = n == kAmplitudeSource;
            p.offText = inOrder ? row.label : row.label2;
            p.onText = inOrder ? row.label2 : row.label;
        }
        if (row.kind == ZK_KIND_REAL) {
            // The knob's range is the parameter's; the table's stands where the knob could not be made.
            p.knobMin = row.at0;
            p.knobMax = row.at1;
            const int32_t slot = zk_record_widget[n];
            if (ZK_Wid* knob = slot >= 0 ? app.widgets[slot] : nullptr)
                ZK_cmd("ZK_Wid_Knob %o -mn -mx", knob, &p.knobMin, &p.knobMax);
            p.setReal(row.initial);
        } else {
            p.minimum = static_cast<int32_t>(row.at0);
            p.maximum = static_cast<int32_t>(row.at1);
            p.setInt(static_cast<int32_t>(row.initial));
        }
    }
}
