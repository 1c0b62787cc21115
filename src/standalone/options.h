// The stand-alone program's command line, shared by Korvessa.exe and korvessa-live: the tools' one
// parser and their -p/--program, --preset and --set, plus the device's choice.
#pragma once
#include <functional>
#include <string>

#include "amp_options.h"

struct zk_standalone_options {
    bool list = false;      // --list: every device and its numbered modes, then exit
    std::string device;     // --device NAME; empty: the last one used, else the first one
    int mode = -1;          // --mode N (numbered from 0 as --list prints them); -1: not given
    zk_amp_options amp;     // an empty program: none loaded (the restored parameters stay)
};

// Program thread. Answers -1 to go on, otherwise the exit status after printing the help (0) or the
// error line (1). program names the program in the usage text.
// more adds the platform's own options (may be empty).
int zk_parse_standalone_options(int argc, const char* const* argv, const std::string& program, zk_standalone_options& out,
                                const std::function<void(zk_cli&)>& more = {});
