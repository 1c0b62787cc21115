// Parameters as a user names them on a command line: by index or by full name, with a normalized value.
#pragma once
#include <string>

class zk_vst_host;

// The full name of a parameter: ours from the application, another plug-in's as it reports it.
std::string param_name(zk_vst_host& host, bool ours, int index);
// PARAM as an index, or a full name matched without regard to case. Ambiguous names are refused with
// the matching indexes.
bool resolve_param(zk_vst_host& host, bool ours, const std::string& text, int& index, std::string& error);
// VALUE: a number from 0 to 1.
bool parse_value(const std::string& text, float& out);
// Applies PARAM=VALUE through the host's setParameter; false and a message when either is bad.
bool apply_setting(zk_vst_host& host, bool ours, const std::string& param, const std::string& value, std::string& error);
