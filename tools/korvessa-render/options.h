// The renderer's command line.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct render_options {
    std::string program = "0";   // factory program: number 0-14 or display name
    bool programGiven = false;
    std::string preset;          // a preset file to load after the program
    std::vector<std::pair<std::string, std::string>> sets;  // PARAM=VALUE, in order
    int block = 512;             // host block size
    int rate = 44100;            // demo only
    bool rateGiven = false;
    bool info = false;
    bool help = false;
    std::string plugin;          // another VST2 .so instead of ours
    std::string input;           // empty: the embedded demo
    std::string output;
};

// false and a message in error on a bad command line.
bool zk_parse_render_options(int argc, char** argv, render_options& out, std::string& error);

extern const char* const zk_render_usage;
