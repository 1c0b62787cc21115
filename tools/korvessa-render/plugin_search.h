// Where the renderer looks for a plug-in named without a folder (`--plugin korvessa`): the folders
// Linux hosts scan, so that an installed plug-in is found as a host finds it, with no path set.
#pragma once
#include <string>
#include <vector>

// The folders, in order: those listed in $LXVST_PATH and $VST_PATH (colon-separated), the lib/lxvst
// and lib/vst folders of the prefix the renderer itself is installed under (beside its bin folder),
// ~/.lxvst and ~/.vst, then /usr/local/lib/lxvst, /usr/local/lib/vst, /usr/lib/lxvst, /usr/lib/vst.
std::vector<std::string> zk_plugin_folders();

// A name with a slash is a path and answers itself. A bare name is a file of the current folder when
// one is there, else NAME (or NAME.so) in the first of the folders that holds it. Empty when none
// does; error then lists where the search went.
std::string zk_find_plugin(const std::string& name, std::string& error);
