// Until the editor layout is part of the build the application runs without widgets: every widget
// slot stays empty and the commands for widgets are skipped.
#include "app/editor_build.h"

void zk_build_editor(ZK_Application&) {}
