// What the renderer does through the application behind its own plug-in instance: factory programs,
// preset files and full parameter names, none of which a VST host can reach.
#pragma once
#include <string>

#include "plugin/vst_abi.h"

// The factory program a text names (a number 0-14 or a display name, any case); -1 when none.
int zk_bridge_find_program(const std::string& text);
int zk_bridge_program_count();
const char* zk_bridge_program_name(int program);
// Loads a factory program as the editor's preset bar does.
void zk_bridge_load_program(AEffect* effect, int program);
// Loads a preset file; false and the plug-in's own message when it refuses the file.
bool zk_bridge_load_preset(AEffect* effect, const std::string& path, std::string& error);
// The parameter's full name (the host sees 7 characters of it).
std::string zk_bridge_param_name(AEffect* effect, int index);
