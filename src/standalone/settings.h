// The stand-alone program's settings file: the last device, its mode and every host parameter, kept
// between runs as a short text (one "key=value" a line, behind a header line).
#pragma once
#include <array>
#include <string>

inline constexpr int zk_settings_param_count = 45;

struct zk_standalone_settings {
    std::string device;   // empty: none recorded
    int mode = -1;        // -1: none recorded
    bool hasParams = false;
    std::array<float, zk_settings_param_count> params{};  // normalized 0..1
};

enum class zk_settings_status { absent, loaded, damaged };

// Program thread, as all of these. Reads path into out. A file that is absent gives absent (out untouched); one that is not exactly
// what write makes gives damaged with the reason in why (out untouched); never throws.
zk_settings_status zk_read_settings(const std::string& path, zk_standalone_settings& out, std::string& why);
// Writes the settings through a temporary file renamed over path; false when it could not.
bool zk_write_settings(const std::string& path, const zk_standalone_settings& settings);

// The text form itself (the file holds exactly this).
std::string zk_settings_text(const zk_standalone_settings& settings);
bool zk_parse_settings(const std::string& text, zk_standalone_settings& out, std::string& why);
