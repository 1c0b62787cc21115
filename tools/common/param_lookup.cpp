/*
 * Turns a parameter and a value given as text into a setParameter call. zk_apply_setting resolves
 * the parameter first, then parses the value, and sets it only when both succeed. Resolving takes
 * an index, or compares names from zk_param_name in lower case.
 */
#include "param_lookup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "korvessa_bridge.h"
#include "vst_host.h"

namespace {
std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::string zk_param_name(AEffect* effect, bool ours, int index) {
    return ours ? zk_bridge_param_name(effect, index) : zk_effect_text(effect, effGetParamName, index, kVstMaxParamStrLen);
}

bool zk_resolve_param(AEffect* effect, bool ours, const std::string& text, int& index, std::string& error) {
    const int count = effect->numParams;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Text that is wholly a number is settled as an index here and never tried as a name; "2nd"
    // leaves *end at 'n' and goes on to the names.
    if (!text.empty() && !*end && !errno) {
        if (n < 0 || n >= count) {
            error = "no parameter " + text + " (indexes are 0 to " + std::to_string(count - 1) + ")";
            return false;
        }
        index = static_cast<int>(n);
        return true;
    }
    // The search goes on after the first hit, so that a shared name is noticed rather than
    // silently resolved to the lowest index.
    std::vector<int> matches;
    for (int i = 0; i < count; ++i)
        if (lower(zk_param_name(effect, ours, i)) == lower(text)) matches.push_back(i);
    if (matches.size() == 1) {
        index = matches[0];
        return true;
    }
    if (matches.empty()) {
        error = "no parameter named '" + text + "' (see --info)";
    } else {
        error = "parameter name '" + text + "' is ambiguous: use one of the indexes";
        // Matches 3 and 7 end the message with "indexes 3, 7".
        for (size_t i = 0; i < matches.size(); ++i) error += (i ? ", " : " ") + std::to_string(matches[i]);
    }
    return false;
}

bool zk_parse_param_value(const std::string& text, float& out) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // Written as a negated range test so that "nan", which fails both comparisons, is refused too.
    if (text.empty() || *end || errno || !(v >= 0.0 && v <= 1.0)) return false;
    out = static_cast<float>(v);
    return true;
}

bool zk_apply_setting(AEffect* effect, bool ours, const std::string& param, const std::string& text,
                      std::string& error) {
    int index;
    float value;
    if (!zk_resolve_param(effect, ours, param, index, error)) return false;
    if (!zk_parse_param_value(text, value)) {
        error = "bad value '" + text + "' for " + param + ": a number from 0 to 1 is needed";
        return false;
    }
    effect->setParameter(effect, index, value);
    return true;
}
