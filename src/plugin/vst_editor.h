// vst_editor: the editor side of our VST layer. The host's editor opcodes reach these virtual calls;
// the defaults answer as an editor that handles nothing.
#pragma once
#include <cstdint>

#include "plugin/vst_abi.h"

class vst_effect;

class vst_editor {
public:
    explicit vst_editor(vst_effect* effect) : effect_(effect) {}
    vst_editor(const vst_editor&) = delete;
    vst_editor& operator=(const vst_editor&) = delete;
    virtual ~vst_editor() = default;

    // All of these: host main thread.
    // Hands the host the address of the editor's rectangle; answers whether there is one.
    virtual bool getRect(ERect** rect) {
        if (rect) *rect = nullptr;
        return false;
    }
    // parent: the host's window (an HWND on Windows, an X11 Window id on Linux).
    virtual bool open(void* parent) {
        systemWindow_ = parent;
        return false;
    }
    virtual void close() { systemWindow_ = nullptr; }
    virtual void idle() {}
    virtual bool onKeyDown(int32_t, int32_t, int32_t) { return false; }
    virtual bool onKeyUp(int32_t, int32_t, int32_t) { return false; }
    virtual bool setKnobMode(int32_t) { return false; }

    vst_effect* effect() const { return effect_; }
    void* systemWindow() const { return systemWindow_; }

protected:
    vst_effect* effect_;
    void* systemWindow_ = nullptr;
};
