// Names for the parameter records. Records 0..44 are the host parameters: the value is the host's
// parameter index and the value's place in a preset. Records 45..56 are the control records that
// editor buttons are bound to. Where two parameters share a name ("Knee", "Output") the section
// comes first.
#pragma once
#include <cstdint>

enum zk_record_index : int32_t {
    // Limiter
    kLimiterState,
    kSplitFrequency,
    kLfHfBalance,
    kAmplitudeSource,
    kLimitLf,
    kLimitHf,
    kSustain,
    kLimiterKnee,   // "Knee" of the limiter
    kLimiterOutput, // "Output" of the limiter
    kAttack,
    kRelease,
    kAmplitudeDetectorFrequency,
    kAmplitudeDetectorOrder,
    kCompressionPredelay,
    kAddAfterDistortion,
    // Overdrive
    kOverdriveState,
    kOutputLevel,
    kPrefilterFrequency,
    kPrefilterBandwidth,
    kLimitLevel,
    kCompensation,
    kAsymmetry,     // "Assymetry"
    kOverdriveKnee, // "Knee" of the overdrive
    // Equalizer
    kEqualizerState,
    kLfLevel,
    kMfLevel,
    kHfLevel,
    kMiddleFrequency,
    kMiddleWidth,   // "Middel width"
    // Speaker
    kSpeakerState,
    kSpeakerType,
    // Reverb
    kReverbState,
    kFirstDelaysLength,
    kFirstDelaysBegin,
    kTailLevel,
    kRoomAmount,
    kRoomTone,
    kRoomBandwidth,
    kSingingRoom,
    kSinging,
    // Output
    kPan,
    kStereoExtend,
    kMainOutput,    // "Output" of the output stage
    // Preset bar
    kPresetName,
    kPresetChanged,

    // Control records: the eight speaker-type buttons (type 0 first), then the preset bar's buttons.
    kSpeakerButtonFirst,
    kSpeakerButtonLast = kSpeakerButtonFirst + 7,
    kSaveButton,
    kLoadButton,
    kLastButton,
    kNextButton,
};

// Records 0..42 act on the sound, each through an apply of its own; 43 and 44 are the preset bar's.
inline constexpr int32_t zk_sound_param_count = kPresetName;
