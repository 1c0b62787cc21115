// vst_effect: the base of our VST 2.4 layer. It owns the AEffect record the host sees, routes the host's
// calls on that record to virtual calls of the instance, and answers what an effect answers by default.
// A plug-in derives from vst_effect_x, overrides what it reports, and is deleted after effClose.
#pragma once
#include <cstdint>

#include "plugin/vst_abi.h"

class vst_editor;

class vst_effect {
public:
    vst_effect(audioMasterCallback host, int32_t programs, int32_t params);
    vst_effect(const vst_effect&) = delete;
    vst_effect& operator=(const vst_effect&) = delete;
    // Deletes the editor given to setEditor.
    virtual ~vst_effect();

    AEffect* getAeffect() { return &cEffect; }
    static vst_effect* of(AEffect* e) { return e ? static_cast<vst_effect*>(e->object) : nullptr; }

    // The opcode switch; host main thread but for the calls said otherwise (effClose deletes the
    // instance after it answers).
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    // Host main thread.
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setProgram(int32_t program) { curProgram = program; }
    virtual int32_t getProgram() { return curProgram; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { if (name) *name = 0; }
    virtual void getParameterLabel(int32_t, char* label) { if (label) *label = 0; }
    virtual void getParameterDisplay(int32_t, char* text) { if (text) *text = 0; }
    virtual void getParameterName(int32_t, char* text) { if (text) *text = 0; }
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t size) { blockSize = size; }
    // data receives the block's address; the answer is its size in bytes (0: none).
    virtual int32_t getChunk(void** data, bool isPreset);
    virtual int32_t setChunk(void*, int32_t, bool) { return 0; }

    // Any host thread.
    virtual void setParameter(int32_t, float) {}
    virtual float getParameter(int32_t) { return 0.0f; }

    // Audio thread. The accumulating and double-precision forms do nothing unless overridden.
    virtual void process(float**, float**, int32_t) {}
    virtual void processReplacing(float** inputs, float** outputs, int32_t frames) = 0;
    virtual void processDoubleReplacing(double**, double**, int32_t) {}

    // Set-up helpers for the constructor of a plug-in.
    void setEditor(vst_editor* editor);
    vst_editor* getEditor() const { return editor; }
    void programsAreChunks(bool state = true);
    void setNumInputs(int32_t n) { cEffect.numInputs = n; }
    void setNumOutputs(int32_t n) { cEffect.numOutputs = n; }
    void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
    void setInitialDelay(int32_t frames) { cEffect.initialDelay = frames; }
    void canProcessReplacing(bool state = true);
    void setFlag(int32_t flag, bool state);

    // The host's VST version; 0 when there is no host or the caller is no VST host.
    int32_t getMasterVersion();
    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

protected:
    AEffect cEffect{};
    audioMasterCallback host;
    vst_editor* editor = nullptr;
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    int32_t numPrograms;
    int32_t numParams;
    int32_t curProgram = 0;
};
