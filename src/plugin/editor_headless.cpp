// The editor of the headless build: the framework's window in plain memory, for tests and tools.
#include "platform/headless/win_headless.h"
#include "plugin/editor.h"
#include "plugin/main_vst.h"

vst_editor* zk_make_editor(ZK_Main_Vst* plugin) {
    return new ZK_Main_Vst_Editor(plugin, std::make_unique<ZK_Win_Headless>(plugin->app.editorWidth,
                                                                           plugin->app.editorHeight));
}
