// Our own declarations of the VST 2.4 binary interface: the record the host sees, the opcodes and
// flags we use, the host callback and the editor rectangle. Only what this plug-in and its tools need.
#pragma once
#include <cstddef>
#include <cstdint>

// Declared ahead of its definition because the function pointer types below take a pointer to the
// record, and the record in turn holds such pointers.
struct AEffect;

// Every function here uses the C calling convention (cdecl on 32-bit Windows, the default elsewhere).
#if defined(_WIN32) && !defined(_WIN64)
#define ZK_VST_CALL __cdecl
#else
#define ZK_VST_CALL
#endif

using audioMasterCallback = intptr_t(ZK_VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                                   void* ptr, float opt);
using vst_dispatcher_fn = intptr_t(ZK_VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                                 void* ptr, float opt);
using vst_process_fn = void(ZK_VST_CALL*)(AEffect* effect, float** inputs, float** outputs, int32_t frames);
using vst_process_double_fn = void(ZK_VST_CALL*)(AEffect* effect, double** inputs, double** outputs, int32_t frames);
using vst_set_parameter_fn = void(ZK_VST_CALL*)(AEffect* effect, int32_t index, float value);
using vst_get_parameter_fn = float(ZK_VST_CALL*)(AEffect* effect, int32_t index);

// 'V','s','t','P', most significant first.
constexpr int32_t kEffectMagic = 0x56737450;

// Host and plug-in read and write this same memory, so the order and width of the fields are a
// contract: a field moved, added or resized shifts everything after it for a host built
// separately. The host calls through the function pointers, and the plug-in finds its own instance
// again through object.
struct AEffect {
    int32_t magic;
    vst_dispatcher_fn dispatcher;
    vst_process_fn process;  // deprecated accumulating process
    vst_set_parameter_fn setParameter;
    vst_get_parameter_fn getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    // A combination of vst_effect_flags bits.
    int32_t flags;
    intptr_t resvd1;
    intptr_t resvd2;
    int32_t initialDelay;
    int32_t realQualities;  // deprecated
    int32_t offQualities;   // deprecated
    float ioRatio;          // deprecated
    void* object;           // the plug-in's own object
    void* user;             // the host's
    int32_t uniqueID;
    int32_t version;
    vst_process_fn processReplacing;
    vst_process_double_fn processDoubleReplacing;
    // Fills the record up to its fixed size.
    char future[56];
};

// With 8-byte pointers, four bytes of padding follow magic and four follow flags, so future starts
// at 136 and 136 + 56 = 192. With 4-byte pointers there is no padding, and 88 + 56 = 144. Each
// assertion passes trivially for the other pointer size.
static_assert(sizeof(void*) != 8 || sizeof(AEffect) == 192, "AEffect layout (64-bit)");
static_assert(sizeof(void*) != 4 || sizeof(AEffect) == 144, "AEffect layout (32-bit)");

// Bits of AEffect::flags, at positions the binary interface fixes. An effect with an editor,
// replacing processing and chunks carries 1 + 16 + 32 = 49.
enum vst_effect_flags : int32_t {
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Host to plug-in. The numbers are part of the interface and must not be renumbered to close the
// gaps. Which of index, value, ptr and opt carries the argument depends on the opcode. The switch
// in vst_effect::dispatcher has cases up to effSetChunk; from effProcessEvents on it answers 0, so
// those need an override.
enum vst_effect_opcode : int32_t {
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effIdentify = 22,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetProgramNameIndexed = 29,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,
    effGetTailSize = 52,
    effGetParameterProperties = 56,
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
    effStartProcess = 71,
    effStopProcess = 72,
    effSetProcessPrecision = 77,
};

// Plug-in to host, a separate number space from vst_effect_opcode: 1 means audioMasterVersion here
// but effClose there. Both enums convert silently to int32_t, so the compiler does not notice a
// mix-up.
enum vst_host_opcode : int32_t {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

// The possible answers to effGetPlugCategory.
enum vst_plug_category : int32_t { kPlugCategUnknown = 0, kPlugCategEffect = 1, kPlugCategSynth = 2 };

// Sizes of the host's text buffers, terminating zero included.
constexpr int kVstMaxProgNameLen = 24;
// Leaves seven characters for text, so a longer parameter name has to be cut before it is written
// to the host's buffer.
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxEffectNameLen = 32;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;

// Version 2.4 written as a decimal number.
constexpr int32_t kVstVersion = 2400;
// 'N','v','E','f': what an effect answers to effIdentify.
constexpr int32_t kVstIdentify = 0x4E764566;

// The order is top, left, bottom, right, so the width is right - left and the height bottom - top.
// The host receives the address of a rectangle, not a copy, so the rectangle has to outlive the
// effEditGetRect call.
struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// Left incomplete: pointers to it can be passed on, but its contents cannot be read here.
struct VstEvents;

// What effGetParameterProperties fills (the host clears it first); 152 bytes, no padding.
enum vst_parameter_flags : int32_t {
    // These bits tell the host which fields of VstParameterProperties are filled in. Without
    // kVstParameterUsesIntegerMinMax, for example, minInteger and maxInteger are not to be taken
    // as a range.
    kVstParameterIsSwitch = 1 << 0,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
    kVstParameterSupportsDisplayIndex = 1 << 4,
    kVstParameterSupportsDisplayCategory = 1 << 5,
    kVstParameterCanRamp = 1 << 6,
};
constexpr int kVstMaxLabelLen = 64;
constexpr int kVstMaxShortLabelLen = 8;
constexpr int kVstMaxCategLabelLen = 24;
struct VstParameterProperties {
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kVstMaxLabelLen];  // the full name
    int32_t flags;
    int32_t minInteger;
    int32_t maxInteger;
    int32_t stepInteger;
    int32_t largeStepInteger;
    char shortLabel[kVstMaxShortLabelLen];
    int16_t displayIndex;
    int16_t category;
    int16_t numParametersInCategory;
    int16_t reserved;
    char categoryLabel[kVstMaxCategLabelLen];
    char future[16];
};
// 12 bytes of float steps, 64 of label, 20 of integers, 8 of short label, 8 of 16-bit fields, 24
// of category label and 16 spare make 152. There are no pointers, so one figure holds for 32-bit
// and 64-bit builds.
static_assert(sizeof(VstParameterProperties) == 152);

// The four character codes of an ID, most significant first.
constexpr int32_t vst_fourcc(char a, char b, char c, char d) {
    // Each character goes through unsigned char first, because a negative char would sign-extend
    // and set all the bits above its own: 0xE9 would become 0xFFFFFFE9. Shifting as uint32_t keeps
    // a first character of 0x80 or more from overflowing a signed value.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(d)));
}
