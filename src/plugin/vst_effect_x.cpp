/*
 * Decodes the host's numbered requests into typed virtual calls and turns their answers into the
 * integers the host reads. A case casts index, value and ptr to what its opcode carries, calls one
 * virtual method and maps a bool answer to 1 or 0. A derived effect therefore changes an answer by
 * overriding the method, not the switch. One call runs the other way: sizeWindow asks the host
 * through callHost.
 */
#include "plugin/vst_effect_x.h"

#include "plugin/vst_editor.h"

vst_effect_x::vst_effect_x(audioMasterCallback hostCallback, int32_t programs, int32_t params)
    : vst_effect(hostCallback, programs, params) {
    canProcessReplacing(true);
}

intptr_t vst_effect_x::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
        case effProcessEvents: return processEvents(static_cast<VstEvents*>(ptr));
        case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
        case effString2Parameter: return string2parameter(index, text) ? 1 : 0;
        case effGetProgramNameIndexed:
            // The category travels in value and the program's number in index, so the two change
            // places here.
            return getProgramNameIndexed(static_cast<int32_t>(value), index, text) ? 1 : 0;
        case effGetInputProperties:
        case effGetOutputProperties: return 0;
        case effGetPlugCategory: return getPlugCategory();
        case effSetBypass: return setBypass(value != 0) ? 1 : 0;
        // A null buffer answers 0 before the virtual method runs, so an override of these three
        // text getters can write without testing its pointer.
        case effGetEffectName: return text && getEffectName(text) ? 1 : 0;
        case effGetVendorString: return text && getVendorString(text) ? 1 : 0;
        case effGetProductString: return text && getProductString(text) ? 1 : 0;
        case effGetVendorVersion: return getVendorVersion();
        case effVendorSpecific: return 0;
        case effCanDo: return text ? canDo(text) : 0;
        case effGetTailSize: return getTailSize();
        case effGetParameterProperties:
            return ptr && getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
        case effGetVstVersion: return getVstVersion();
        // Without an editor the answer is 0, which tells the host that the key was not used.
        case effEditKeyDown: return editor && editor->onKeyDown(index, static_cast<int32_t>(value), 0) ? 1 : 0;
        case effEditKeyUp: return editor && editor->onKeyUp(index, static_cast<int32_t>(value), 0) ? 1 : 0;
        case effSetEditKnobMode: return editor && editor->setKnobMode(static_cast<int32_t>(value)) ? 1 : 0;
        case effStartProcess: return startProcess();
        case effStopProcess: return stopProcess();
        case effSetProcessPrecision: return setProcessPrecision(static_cast<int32_t>(value)) ? 1 : 0;
        default: return vst_effect::dispatcher(opcode, index, value, ptr, opt);
    }
}

bool vst_effect_x::sizeWindow(int32_t width, int32_t height) {
    return callHost(audioMasterSizeWindow, width, height) != 0;
}
