// The stand-alone program's command line, shared by Korvessa.exe and korvessa-live.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct zk_standalone_options {
    bool list = false;          // --list: every device and its numbered modes, then exit
    bool help = false;
    std::string device;         // --device NAME; empty: the last one used, else the first one
    int mode = -1;              // --mode N (numbered from 0 as --list prints them); -1: not given
    std::string program;        // -p/--program N|NAME; empty: not given
    std::string preset;         // --preset FILE
    std::vector<std::pair<std::string, std::string>> sets;  // --set PARAM=VALUE, in order
};

// false and one line in error when the command line is bad. program names the program in the usage.
bool zk_parse_standalone_options(int argc, char** argv, zk_standalone_options& out, std::string& error);

// The usage text for the program of that name.
std::string zk_standalone_usage(const std::string& program);
