// What the tools do through the application behind their own plug-in instance: factory programs,
// preset files and full parameter names, none of which a VST host can reach. The thread that created
// the instance (the host's main thread).
#pragma once
#include <string>

#include "plugin/vst_abi.h"

// The factory program a text names (a number 0-14 or a display name, any case); -1 when none.
int zk_bridge_find_program(const std::string& text);
int zk_bridge_program_count();
const char* zk_bridge_program_name(int program);
// Loads a factory program as the editor's preset bar does.
void zk_bridge_load_program(AEffect* effect, int program);
// Loads a preset file (a regular file only: nothing that could block); false and a message naming the
// file, with the plug-in's own text when it refuses the content.
bool zk_bridge_load_preset(AEffect* effect, const std::string& path, std::string& error);
// The parameter's full name (the host sees 7 characters of it).
std::string zk_bridge_param_name(AEffect* effect, int index);
