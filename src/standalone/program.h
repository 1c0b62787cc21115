// The stand-alone program from start to end, for every platform: command line, devices, settings,
// the editor window, and a clean stop. The platform's main hands in what differs.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ZK/rts/rts.h"

class zk_cli;
class zk_standalone_host;

struct zk_standalone_platform {
    std::string program;  // the program's name for the usage text
    // The back ends' classInit, in the order their instances are listed (the first is the default).
    std::vector<ZK_result (*)(ZK_Rts_Callback)> backEnds;
    // Shows the editor in a top-level window titled title and runs the GUI until the user closes
    // it, calling host.idle() from a timer; answers false (after saying why) when no window could be
    // made. GUI thread: the program's main thread.
    std::function<bool(zk_standalone_host& host, const std::string& title)> runWindow;
    // Where the settings file lives; empty: zk_platform_settings_dir() and "settings.txt".
    std::string settingsPath;
    // Options of the platform's own (korvessa-live's JACK ports), added to the command line after the
    // shared ones; none: nothing more.
    std::function<void(zk_cli& cli)> addOptions;
};

// The program's main thread, from main. Answers the exit status: 0, or 1 after a bad command line or a device that did not open (a message
// box names the device and the step).
int zk_standalone_main(int argc, char** argv, const zk_standalone_platform& platform);

// The --list text: every instance with its numbered mode descriptions (each instance is initialised
// and exited for it). Program thread.
std::string zk_standalone_list();
