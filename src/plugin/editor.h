// ZK_Main_Vst_Editor: puts the framework's window into the host's editor window and lets the
// application attach its widgets to it. It draws nothing itself.
#pragma once
#include <memory>

#include "plugin/vst_editor.h"

class ZK_Main_Vst;
class ZK_Win;

class ZK_Main_Vst_Editor : public vst_editor {
public:
    // Host main thread, from the plug-in's constructor. The window object of the editor's size exists
    // from now on, without a screen window until open; the editor owns it.
    ZK_Main_Vst_Editor(ZK_Main_Vst* plugin, std::unique_ptr<ZK_Win> window);
    ~ZK_Main_Vst_Editor() override;

    // All host main thread.
    bool getRect(ERect** rect) override;
    // False (and nothing attached) where the platform cannot show a window, e.g. no X server.
    bool open(void* parent) override;
    void close() override;
    // Host GUI thread (effEditIdle): the widgets show the values recorded since the last time. The
    // meters are fed after each block.
    void idle() override;

    ZK_Win* window() const { return window_.get(); }

protected:
    // The platform's part: size the host's window and put the framework's window into it (false where
    // that cannot be done); once the widgets are attached and drawn, start handling input; before they
    // are detached, stop; take the screen window away again. The headless window is always "on
    // screen": nothing to do.
    virtual bool placeWindow(void* /*parent*/) { return true; }
    virtual void windowShown() {}
    virtual void windowClosing() {}
    virtual void removeWindow() {}

    ZK_Main_Vst* plugin() const { return plugin_; }

private:
    std::unique_ptr<ZK_Win> window_;
    ZK_Main_Vst* plugin_;
};
