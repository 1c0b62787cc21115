// vst_effect_x: the VST 2.x part of our layer: names, versions, categories, capabilities, indexed
// program names and the host's window sizing. Its dispatcher handles the 2.x opcodes and hands every
// other to vst_effect.
#pragma once
#include <cstdint>

#include "plugin/vst_effect.h"

class vst_effect_x : public vst_effect {
public:
    // Replacing processing is declared; version 1, no latency.
    vst_effect_x(audioMasterCallback host, int32_t programs, int32_t params);

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    // Host main thread. Texts go into the host's buffers of the sizes in vst_abi.h.
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual int32_t getVendorVersion() { return 0; }
    virtual int32_t getPlugCategory() { return kPlugCategUnknown; }
    virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
    // 1 yes, -1 no, 0 don't know.
    virtual int32_t canDo(char*) { return 0; }
    virtual int32_t getVstVersion() { return kVstVersion; }
    virtual int32_t getTailSize() { return 0; }
    virtual bool setBypass(bool) { return false; }
    virtual bool canParameterBeAutomated(int32_t) { return true; }
    // Fills what the plug-in knows of a parameter; false (the default) leaves the host's record.
    virtual bool getParameterProperties(int32_t, VstParameterProperties*) { return false; }
    virtual bool string2parameter(int32_t, char*) { return false; }
    // Some hosts send these three on the audio thread: an override must neither wait nor allocate.
    virtual int32_t processEvents(VstEvents*) { return 0; }
    virtual int32_t startProcess() { return 0; }
    virtual int32_t stopProcess() { return 0; }
    virtual bool setProcessPrecision(int32_t) { return false; }

    // Asks the host to resize the editor's window; answers whether it did.
    bool sizeWindow(int32_t width, int32_t height);
};
