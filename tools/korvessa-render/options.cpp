#include "options.h"

#include <cerrno>
#include <cstdlib>

const char* const zk_render_usage = R"(usage: korvessa-render [OPTIONS] [INPUT] OUTPUT
       korvessa-render --info [OPTIONS]

Runs a sound file (or, without INPUT, the embedded ten-second guitar riff) through the Korvessa
Emulation plug-in and writes the stereo result (32-bit float WAV, or the format OUTPUT's extension
names: .flac .aiff .caf .w64 .au .ogg). INPUT: any file libsndfile reads; its first channel is used.

  -p, --program N|NAME  factory program by number (0-14) or display name (default 0, "Clean")
  --preset FILE         load a preset file (.ruxa) after the program
  --set PARAM=VALUE     set a parameter (index or full name) to the normalized value 0..1 a host
                        sends; repeatable, applied in order after program and preset
  --block N             host block size (default 512)
  --rate HZ             sample rate of the demo (default 44100; a file keeps its own)
  --info                print what the plug-in reports, every parameter included, and exit
  --plugin PATH         host another VST2 plug-in (.so) instead; only --set applies then
  -h, --help            this text
Prints one summary line: input and output peak and RMS (dBFS), CPU seconds, real-time factor.
)";

namespace {
bool parse_int(const std::string& text, long lo, long hi, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

bool zk_parse_render_options(int argc, char** argv, render_options& o, std::string& error) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        bool inlineValue = false;
        if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos && a != "--set") {
            const size_t eq = a.find('=');
            // "--set=P=V" and "--block=64" both split at the first '='.
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            inlineValue = true;
        }
        auto take = [&](std::string& into) {
            if (inlineValue) {
                into = value;
                return true;
            }
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "-p" || a == "--program") {
            if (!take(o.program)) return false;
            o.programGiven = true;
        } else if (a == "--preset") {
            if (!take(o.preset)) return false;
        } else if (a == "--set") {
            std::string s;
            if (!take(s)) return false;
            const size_t eq = s.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == s.size()) {
                error = "--set takes PARAM=VALUE, not '" + s + "'";
                return false;
            }
            o.sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (a == "--block") {
            std::string s;
            if (!take(s)) return false;
            if (!parse_int(s, 1, 1 << 20, o.block)) {
                error = "--block takes a frame count from 1 to 1048576, not '" + s + "'";
                return false;
            }
        } else if (a == "--rate") {
            std::string s;
            if (!take(s)) return false;
            if (!parse_int(s, 8000, 768000, o.rate)) {
                error = "--rate takes a sample rate from 8000 to 768000 Hz, not '" + s + "'";
                return false;
            }
            o.rateGiven = true;
        } else if (a == "--info") {
            o.info = true;
        } else if (a == "--plugin") {
            if (!take(o.plugin)) return false;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (o.help) return true;
    if (o.info) {
        if (!positional.empty()) {
            error = "--info takes no files";
            return false;
        }
        return true;
    }
    if (positional.size() == 1) {
        o.output = positional[0];
    } else if (positional.size() == 2) {
        o.input = positional[0];
        o.output = positional[1];
    } else {
        error = positional.empty() ? "no output file given (see --help)" : "too many files given (see --help)";
        return false;
    }
    if (!o.input.empty() && o.rateGiven) {
        error = "--rate applies to the demo only; a file keeps its own rate";
        return false;
    }
    if (!o.plugin.empty() && (o.programGiven || !o.preset.empty())) {
        error = "--program and --preset apply to Korvessa only, not to --plugin";
        return false;
    }
    return true;
}
