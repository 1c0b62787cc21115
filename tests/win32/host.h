// The Windows test host: loads Korvessa.dll as a host does and drives it through its exported entry.
// The DLL and the Linux reference files are named on the command line (--dll=PATH --ref=DIR).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "vst_host.h"

struct win_host_paths {
    std::string dll;
    std::string ref;
    std::string shot;  // --shot=FILE.png: the editor test also saves what the screen showed, for the eye
};
extern win_host_paths win_host_args;

// The loaded DLL, once per process (hosts keep plug-ins loaded); null when it does not load.
HMODULE win_host_library();
// The names the DLL's export directory lists, in its order.
std::vector<std::string> win_host_export_names(HMODULE module);
// A new instance through the exported "VSTPluginMain", started at the reference rate and block size.
bool win_host_start(zk_vst_host& host);
