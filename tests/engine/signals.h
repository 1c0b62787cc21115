// Test signals generated in code, and a measure of a sine's amplitude in a response.
#pragma once
#include <numbers>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <vector>

#include "ZK/core/fixed.h"

// trunc(amp * sin(2 pi hz j / fs)) for j in [0, n).
inline std::vector<int32_t> sine(double amp, double hz, double fs, int32_t n) {
    std::vector<int32_t> x(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j) x[j] = zk_trunc_i32(amp * std::sin(2 * std::numbers::pi * hz * j / fs));
    return x;
}

// A sine of amplitude amp/2 plus uniform noise of up to amp/2, from a fixed seed.
inline std::vector<int32_t> noisy_sine(double amp, double hz, double fs, int32_t n, uint32_t seed) {
    std::vector<int32_t> x = sine(amp / 2, hz, fs, n);
    for (int32_t& v : x) {
        seed = seed * 1664525u + 1013904223u;
        v += zk_trunc_i32((static_cast<double>(seed) / 4294967296.0 - 0.5) * amp);
    }
    return x;
}

// Amplitude of the component at hz in y[from, from + count), which must hold whole periods.
inline double amplitude(const std::vector<int32_t>& y, double hz, double fs, int32_t from, int32_t count) {
    double s = 0, c = 0;
    for (int32_t j = from; j < from + count; ++j) {
        const double w = 2 * std::numbers::pi * hz * j / fs;
        s += y[j] * std::sin(w);
        c += y[j] * std::cos(w);
    }
    return 2 * std::hypot(s, c) / count;
}
