// The editor of the headless build: the framework's window in plain memory, for tests and tools.
#include "plugin/editor.h"
#include "plugin/main_vst.h"

vst_editor* zk_make_editor(ZK_Main_Vst* plugin) { return new ZK_Main_Vst_Editor(plugin); }
