// The renderer's command line.
#pragma once
#include <string>

#include "amp_options.h"

// The sample rates the renderer runs the plug-in at, for the demo and for files alike.
constexpr int zk_render_min_rate = 8000;
constexpr int zk_render_max_rate = 768000;

struct render_options {
    zk_amp_options amp;          // -p/--program, --preset, --set
    int block = 512;             // host block size
    int rate = 44100;            // demo only
    bool info = false;
    std::string plugin;          // another VST2 .so instead of ours
    std::string input;           // empty: the embedded demo
    std::string output;
};

// Parses the command line. Answers -1 to go on, or the exit status once the help or the error line
// has been printed.
int zk_parse_render_options(int argc, char** argv, render_options& out);
