// The editor of the Linux plug-in: the framework's X11 window as a child of the host's editor window.
// All of the editor's GUI work (pointer, repaints, preset buttons and their file dialogs) runs on the
// window's own thread, so the editor behaves the same in hosts that call effEditIdle and in hosts that
// never do, and a file dialog never freezes the host's own window.
#include <cstdint>

#include "platform/x11/win_x11.h"
#include "plugin/editor.h"
#include "plugin/main_vst.h"

namespace {
class Editor_X11 : public ZK_Main_Vst_Editor {
public:
    Editor_X11(ZK_Main_Vst* plugin, int32_t width, int32_t height)
        : ZK_Main_Vst_Editor(plugin, std::make_unique<ZK_Win_X11>(width, height)) {}
    // The window's thread must be gone before the application it works for.
    ~Editor_X11() override { win()->close(); }
    // Nothing to do: the window's thread shows values, and no second thread may touch the widgets.
    void idle() override {}

protected:
    // Host GUI thread (effEditOpen): parent is the host's X11 window id.
    bool placeWindow(void* parent) override { return win()->open(reinterpret_cast<uintptr_t>(parent)); }
    // The window's thread shows recorded values every frame.
    void windowShown() override {
        ZK_Application& app = plugin()->app;
        win()->tick = [&app] { app.showChanges(); };
        win()->startEvents();
    }
    // Host GUI thread (effEditClose): the window's thread stops before the widgets are detached.
    void windowClosing() override { win()->stopEvents(); }
    void removeWindow() override { win()->close(); }

private:
    ZK_Win_X11* win() const { return static_cast<ZK_Win_X11*>(window()); }
};
}  // namespace

vst_editor* zk_make_editor(ZK_Main_Vst* plugin) {
    return new Editor_X11(plugin, plugin->app.editorWidth, plugin->app.editorHeight);
}
