// What the stand-alone program asks of the platform beyond the core's seam (message boxes there).
#pragma once
#include <string>

// The folder for the program's settings, created when missing: the user's application-data folder
// on Windows, the XDG configuration folder on Linux. Empty when there is none. Program thread.
std::string zk_platform_settings_dir();
// The separator between a folder and a file name.
char zk_platform_path_separator();
