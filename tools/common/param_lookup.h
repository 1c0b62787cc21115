// Parameters as a user names them on a command line: by index or by full name, with the normalized
// value a host sends. Works on any VST2 effect; for ours (ours = true) the full names come from the
// application, since the host interface gives 7 characters only.
#pragma once
#include <string>

#include "plugin/vst_abi.h"

// The full name of a parameter: ours from the application, another plug-in's as it reports it.
std::string zk_param_name(AEffect* effect, bool ours, int index);
// PARAM as an index, or a full name matched without regard to case. Ambiguous names are refused with
// the matching indexes.
bool zk_resolve_param(AEffect* effect, bool ours, const std::string& text, int& index, std::string& error);
// VALUE: a number from 0 to 1.
bool zk_parse_param_value(const std::string& text, float& out);
// Applies PARAM=VALUE through the effect's setParameter; false and a message when either is bad.
// The thread that owns the instance (the host's main thread).
bool zk_apply_setting(AEffect* effect, bool ours, const std::string& param, const std::string& value,
                      std::string& error);
