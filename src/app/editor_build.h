// The editor's widgets, built by the editor layout into app.widgets (attach order) with their lines.
#pragma once

class ZK_Application;

void zk_build_editor(ZK_Application& app);
