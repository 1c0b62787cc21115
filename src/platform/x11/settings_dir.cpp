// The stand-alone program's settings folder on Linux: $XDG_CONFIG_HOME/korvessa, by default
// ~/.config/korvessa.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "standalone/standalone_platform.h"

namespace {
// EEXIST counts as success, so later runs pass here; a new folder is open to its owner only.
bool make_dir(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }
}  // namespace

std::string zk_platform_settings_dir() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is ignored in favour of HOME.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) return "";
        base = std::string(home) + "/.config";
        // The result is not needed: if this fails, creating the subfolder fails too and the answer
        // is empty.
        make_dir(base);
    }
    const std::string dir = base + "/korvessa";
    return make_dir(dir) ? dir : "";
}

char zk_platform_path_separator() { return '/'; }
