#include "demo_riff.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A fixed xorshift generator: the pluck noise must be the same everywhere, whatever the C library.
struct noise {
    uint32_t state = 0x1234567u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 4294967296.0 * 2.0 - 1.0;
    }
};

struct note {
    double start;     // seconds
    int midi;
    double length;    // seconds until the string is damped
    double velocity;  // 0..1
};

// Karplus-Strong: a noise burst circulating in a delay line of one period, averaged (a low-pass) and
// slightly damped on each trip. After the note's length the fretting hand damps the string harder.
void pluck(std::vector<double>& out, int rate, const note& n, noise& rng) {
    const double freq = 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
    const double period = rate / freq;
    const int size = static_cast<int>(period) + 2;
    std::vector<double> line(static_cast<size_t>(size));
    // A brighter attack for louder plucks: the burst is smoothed less.
    double smooth = 0.0;
    const double bright = 0.35 + 0.5 * n.velocity;
    for (double& s : line) {
        smooth += bright * (rng.next() - smooth);
        s = smooth * n.velocity;
    }
    const double frac = period - std::floor(period);
    const int whole = static_cast<int>(period);
    const size_t begin = static_cast<size_t>(n.start * rate);
    const size_t ring = static_cast<size_t>(n.length * rate);
    const size_t total = ring + static_cast<size_t>(0.08 * rate);
    int pos = 0;
    double last = 0.0;
    for (size_t i = 0; i < total && begin + i < out.size(); ++i) {
        const double decay = i < ring ? 0.9985 : 0.93;
        // Read one period back with linear interpolation for the tuning, then average with the last.
        int a = pos - whole;
        if (a < 0) a += size;
        int b = a - 1;
        if (b < 0) b += size;
        const double delayed = line[static_cast<size_t>(a)] * (1.0 - frac) + line[static_cast<size_t>(b)] * frac;
        const double y = decay * 0.5 * (delayed + last);
        last = delayed;
        line[static_cast<size_t>(pos)] = y;
        out[begin + i] += y;
        if (++pos == size) pos = 0;
    }
}

void chord(std::vector<note>& notes, double start, std::initializer_list<int> midi, double length, double velocity) {
    // A down-strum: the strings sound 12 ms apart, low to high.
    double t = start;
    for (int m : midi) {
        notes.push_back({t, m, length - (t - start), velocity});
        t += 0.012;
    }
}

std::vector<note> riff() {
    std::vector<note> n;
    chord(n, 0.00, {40, 47, 52}, 0.90, 0.9);        // E5
    chord(n, 1.00, {43, 50, 55}, 0.45, 0.8);        // G5
    chord(n, 1.50, {45, 52, 57}, 0.90, 0.9);        // A5
    const int run[] = {52, 55, 57, 59};
    for (int i = 0; i < 4; ++i) n.push_back({2.50 + 0.25 * i, run[i], 0.24, 0.7});
    chord(n, 3.50, {48, 55, 60}, 0.45, 0.85);       // C5
    chord(n, 4.00, {50, 57, 62}, 0.45, 0.85);       // D5
    chord(n, 4.50, {40, 47, 52}, 1.40, 1.0);        // E5, left ringing
    chord(n, 6.00, {40, 47, 52, 56, 59, 64}, 1.45, 0.8);  // open E major
    const int melody[] = {64, 67, 69, 67, 64, 62};
    for (int i = 0; i < 6; ++i) n.push_back({7.50 + 0.2 * i, melody[i], 0.19, 0.75});
    chord(n, 8.75, {45, 52, 57, 61, 64}, 1.25, 0.8);      // open A major
    return n;
}

}  // namespace

std::vector<float> zk_demo_riff(int sampleRate) {
    const int rate = std::max(sampleRate, 8000);
    std::vector<double> mix(static_cast<size_t>(10.2 * rate), 0.0);
    noise rng;
    for (const note& n : riff()) pluck(mix, rate, n, rng);
    // A pickup's DC-free output: a one-pole high-pass near 20 Hz.
    const double a = std::exp(-2.0 * 3.14159265358979323846 * 20.0 / rate);
    double x1 = 0.0, y1 = 0.0, peak = 0.0;
    for (double& s : mix) {
        const double y = a * (y1 + s - x1);
        x1 = s;
        y1 = y;
        s = y;
        peak = std::max(peak, std::fabs(y));
    }
    const double gain = peak > 0.0 ? std::pow(10.0, -6.0 / 20.0) / peak : 0.0;
    std::vector<float> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * gain);
    return out;
}
