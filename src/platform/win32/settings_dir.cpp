// The stand-alone program's settings folder on Windows: Korvessa in the user's application-data
// folder (%APPDATA%, as the shell names it when the variable is missing).
#include <windows.h>
#include <shlobj.h>

#include <cstdlib>

#include "standalone/standalone_platform.h"

std::string zk_platform_settings_dir() {
    std::string base;
    const char* env = std::getenv("APPDATA");
    if (env && env[0]) {
        base = env;
    } else {
        char path[MAX_PATH] = {};
        if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
            return "";
        base = path;
    }
    const std::string dir = base + "\\Korvessa";
    if (!CreateDirectoryA(dir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return "";
    return dir;
}

char zk_platform_path_separator() { return '\\'; }
