/*
 * Converts the settings to text and back, and moves that text to and from the disk. The parser
 * fills a local copy and hands it over only when the whole text has passed, so the caller's
 * settings are never half changed. Parameters count only as a complete set or not at all. Writing
 * goes through a second file, so that text which could not be written completely never replaces
 * the old settings.
 */
#include "standalone/settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {
// The parser compares the whole first line with this, so changing a single character makes
// existing files count as damaged.
const char header[] = "# Korvessa stand-alone settings 1";
// Anything longer was not written by us.
constexpr size_t largest_file = 64 * 1024;

// The number must fill the whole string. from_chars stops at the first character it cannot use, so
// "12x" leaves r.ptr short of end and fails; an empty string or a value too large for int fails
// through r.ec.
bool parse_int(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool parse_value(const std::string& s, float& out) {
    // Locale-independent, as written; a finite value in 0..1 only.
    double v = 0;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    // The range test is negated so that NaN fails as well: each comparison with it is false.
    // from_chars does accept "nan" and "inf", so they have to be stopped here.
    if (r.ec != std::errc() || r.ptr != end || !(v >= 0.0 && v <= 1.0)) return false;
    out = static_cast<float>(v);
    return true;
}
}  // namespace

std::string zk_settings_text(const zk_standalone_settings& s) {
    std::string text = std::string(header) + "\n";
    if (!s.device.empty()) text += "device=" + s.device + "\n";
    if (s.mode >= 0) text += "mode=" + std::to_string(s.mode) + "\n";
    if (s.hasParams) {
        for (int i = 0; i < zk_settings_param_count; ++i) {
            // The shortest form of a float fits easily in 32 characters. to_chars writes no
            // terminating zero, so the string is cut at r.ptr.
            char value[32];
            // The shortest text that reads back as the same float.
            auto r = std::to_chars(value, value + sizeof value, s.params[static_cast<size_t>(i)]);
            text += "param" + std::to_string(i) + "=" + std::string(value, r.ptr) + "\n";
        }
    }
    return text;
}

bool zk_parse_settings(const std::string& text, zk_standalone_settings& out, std::string& why) {
    zk_standalone_settings s;
    std::istringstream in(text);
    std::string line;
    // Lines may end in CR LF, as a Windows editor saves them.
    auto next_line = [&] {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    if (!next_line() || line != header) {
        why = "it does not start with the settings header";
        return false;
    }
    int params = 0;
    bool seen[zk_settings_param_count] = {};
    int number = 1;
    while (next_line()) {
        ++number;
        const std::string where = "line " + std::to_string(number);
        if (line.empty()) continue;
        // Only the first '=' separates, so a device name may contain one: "device=A=B" gives the
        // name "A=B".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            why = where + " is not key=value";
            return false;
        }
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // The param branch below tests the range before it reads seen[index], so "param45" or
        // "param-1" never reaches the arrays and ends up as an unknown key.
        int index = 0;
        if (key == "device") {
            if (value.empty() || value.size() > 63) {
                why = where + ": no device name of 1 to 63 characters";
                return false;
            }
            s.device = value;
        } else if (key == "mode") {
            // Parsing straight into s.mode is harmless, because s is dropped on failure.
            if (!parse_int(value, s.mode) || s.mode < 0) {
                why = where + ": the mode is no number from 0 on";
                return false;
            }
        } else if (key.rfind("param", 0) == 0 && parse_int(key.substr(5), index) && index >= 0 &&
                   index < zk_settings_param_count && !seen[index]) {
            if (!parse_value(value, s.params[static_cast<size_t>(index)])) {
                why = where + ": the value of " + key + " is no number from 0 to 1";
                return false;
            }
            seen[index] = true;
            ++params;
        } else {
            why = where + ": unknown or repeated key '" + key + "'";
            return false;
        }
    }
    // Repeated indexes were refused above, so a count of 45 proves that each parameter is there;
    // 44 means one is missing.
    if (params != 0 && params != zk_settings_param_count) {
        why = "it holds " + std::to_string(params) + " of the " + std::to_string(zk_settings_param_count) + " parameters";
        return false;
    }
    s.hasParams = params != 0;
    out = s;
    return true;
}

zk_settings_status zk_read_settings(const std::string& path, zk_standalone_settings& out, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    // A file that exists but cannot be opened also counts as absent.
    if (!file) return zk_settings_status::absent;
    std::string text;
    char chunk[4096];
    // The last, short chunk makes read fail although bytes arrived, and gcount keeps them. A file
    // of 5000 bytes comes as 4096 and then 904; the next round gets 0 and ends the loop.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(file.gcount()));
        // Testing after each chunk limits the memory used to the largest size plus one chunk,
        // however big the file is.
        if (text.size() > largest_file) {
            why = "it is larger than any settings file";
            return zk_settings_status::damaged;
        }
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (file.bad()) {
        why = "it cannot be read";
        return zk_settings_status::damaged;
    }
    return zk_parse_settings(text, out, why) ? zk_settings_status::loaded : zk_settings_status::damaged;
}

bool zk_write_settings(const std::string& path, const zk_standalone_settings& s) {
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file << zk_settings_text(s);
        // Buffered text may reach the disk only on closing, so the stream is tested afterwards; a
        // full disk can show up here first.
        file.close();
        if (!file) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // Windows' rename refuses an existing target: the old file goes first.
    std::remove(path.c_str());
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
