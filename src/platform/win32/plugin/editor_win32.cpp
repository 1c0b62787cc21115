// The editor of the Windows plug-in: the framework's child window inside the host's editor window.
#include "platform/win32/win_win32.h"
#include "plugin/editor.h"
#include "plugin/main_vst.h"

namespace {
class Editor_Win32 : public ZK_Main_Vst_Editor {
public:
    Editor_Win32(ZK_Main_Vst* plugin, int32_t width, int32_t height)
        : ZK_Main_Vst_Editor(plugin, std::make_unique<ZK_Win_Win32>(width, height)) {}

protected:
    // Host main thread (effEditOpen): the host's window keeps its restored position and takes the
    // editor's size, then holds our child window.
    bool placeWindow(void* parent) override {
        HWND host = static_cast<HWND>(parent);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (host && GetWindowPlacement(host, &placement))
            SetWindowPos(host, HWND_TOP, placement.rcNormalPosition.left, placement.rcNormalPosition.top,
                         win()->width, win()->height, 0);
        ZK_Application& app = plugin()->app;
        win()->tick = [&app] { app.showChanges(); };
        win()->hwnd(host);
        return true;  // a child window the system refuses leaves the editor without a screen, not closed
    }
    // Host main thread (effEditClose): the screen window goes, the object and its widgets stay.
    void removeWindow() override { win()->hwnd(nullptr); }

private:
    ZK_Win_Win32* win() const { return static_cast<ZK_Win_Win32*>(window()); }
};
}  // namespace

vst_editor* zk_make_editor(ZK_Main_Vst* plugin) {
    return new Editor_Win32(plugin, plugin->app.editorWidth, plugin->app.editorHeight);
}
