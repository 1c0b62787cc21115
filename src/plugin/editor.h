// ZK_Main_Vst_Editor: puts the framework's window into the host's editor window and lets the
// application attach its widgets to it. It draws nothing itself.
#pragma once
#include "plugin/vst_editor.h"

class ZK_Main_Vst;
class ZK_Win;

class ZK_Main_Vst_Editor : public vst_editor {
public:
    // Host main thread, from the plug-in's constructor: the window object exists from now on, without
    // a screen window until open.
    explicit ZK_Main_Vst_Editor(ZK_Main_Vst* plugin);
    ~ZK_Main_Vst_Editor() override;

    // All host main thread.
    bool getRect(ERect** rect) override;
    bool open(void* parent) override;
    void close() override;
    // Widgets repaint themselves as values change and the meters are fed after each block.
    void idle() override {}

    ZK_Win* window() const { return window_; }

private:
    ZK_Win* window_ = nullptr;
    ZK_Main_Vst* plugin_;
};
