// The editor of a build whose platform window does not exist yet: none. The plug-in then declares no
// editor and answers every editor opcode with 0.
#include "plugin/main_vst.h"

vst_editor* zk_make_editor(ZK_Main_Vst*) { return nullptr; }
