// The validator's inputs, parameter values and block sizes: tables, so that a row is easy to add.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "plugin_under_test.h"

namespace validator {

// +6 dBFS: no input at a guitar's level may give more.
inline constexpr float six_db = 1.9952623f;
// The engine's output ceiling, +18 dBFS: an output pinned there is the sound of a chain out of control.
inline constexpr float ceiling = 7.99f;
// The host parameter that shows which factory program the preset bar has loaded (0..14).
inline constexpr int32_t program_parameter = 43;
inline constexpr int32_t program_count = 15;

struct input_kind {
    const char* name;
    bool withinFullScale;
    float (*sample)(int64_t i, std::mt19937& rng);
};

inline float noise(std::mt19937& rng) { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng); }

// A guitar-like mixture within full scale: a sine, a square and noise in turn, every 2048 samples.
inline float mixture(int64_t i, std::mt19937& rng) {
    switch ((i / 2048) % 3) {
        case 0: return static_cast<float>(std::sin(0.0713 * static_cast<double>(i)));
        case 1: return (i / 50) % 2 ? 1.0f : -1.0f;
        default: return noise(rng);
    }
}

inline const std::vector<input_kind>& input_kinds() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    static const std::vector<input_kind> kinds = {
        {"silence", true, [](int64_t, std::mt19937&) { return 0.0f; }},
        {"mixture", true, mixture},
        {"full-scale square", true, [](int64_t i, std::mt19937&) { return (i / 37) % 2 ? 1.0f : -1.0f; }},
        {"denormals", true, [](int64_t i, std::mt19937&) { return i % 2 ? 1e-40f : -1e-45f; }},
        {"NaN", false, [](int64_t, std::mt19937&) { return std::numeric_limits<float>::quiet_NaN(); }},
        {"+Inf", false, [](int64_t, std::mt19937&) { return inf; }},
        {"-Inf", false, [](int64_t, std::mt19937&) { return -inf; }},
        {"+1e30", false, [](int64_t, std::mt19937&) { return 1e30f; }},
        {"-1e30", false, [](int64_t, std::mt19937&) { return -1e30f; }},
        {"all of them in turn", false, [](int64_t i, std::mt19937& rng) {
             const float hostile[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f, -1e30f, 1e-45f};
             return i % 3 ? noise(rng) : hostile[(i / 3) % 6];
         }},
    };
    return kinds;
}

// The mixture at -18 dBFS, a guitar's level.
inline const input_kind& guitar_level() {
    static const input_kind kind{"the mixture at -18 dBFS", true,
                                 [](int64_t i, std::mt19937& rng) { return 0.125f * mixture(i, rng); }};
    return kind;
}

// Values a host may send for a normalized parameter, the ones it should not send among them.
inline const std::vector<float>& parameter_values() {
    static const std::vector<float> values = {
        std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::infinity(), -1e30f, -1.0f, -1e-45f, 0.0f, 1e-40f, 0.25f, 0.5f, 0.999f, 1.0f,
        1.0000001f, 2.0f, 1e30f};
    return values;
}

// Feeds frames samples of kind through the instance in calls of the sizes next() gives.
template <typename Sizes>
void stream(validator_instance& plugin, const input_kind& kind, int64_t frames, Sizes next, std::mt19937& rng,
            block_report& report, std::vector<float>& scratch) {
    for (int64_t at = 0; at < frames;) {
        const int32_t n = next();
        scratch.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) scratch[static_cast<size_t>(i)] = kind.sample(at + i, rng);
        plugin.process(scratch.data(), n, report);
        at += n > 0 ? n : 1;  // a call of no samples still counts as a step
    }
}

}  // namespace validator
