#include "render_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Frames per piece, at least: a whole number of host blocks, so that blocks fall where one whole
// render puts them.
constexpr size_t kPieceFrames = 16384;

int g_shown = -1;  // the percentage the bar shows; -1 when none is showing

// A progress bar on standard error.
void progress_bar(uint64_t done, uint64_t total) {
    const int percent = static_cast<int>(std::min<uint64_t>(100, total ? done * 100 / total : 100));
    if (percent == g_shown) return;
    g_shown = percent;
    const int width = 40, filled = percent * width / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), ' ').c_str(), percent);
    std::fflush(stderr);
}

}  // namespace

namespace {
// Frames the levels take at a time: the squares of each channel in one array on the stack.
constexpr size_t kLevelRun = 256;

// The largest magnitude among the samples and peak, NaN samples left out: a magnitude's bits order as
// the magnitudes do, and a NaN's lie above infinity's. Integers, so that the loop vectorises.
float peak_of(const float* x, size_t n, float peak) {
    uint32_t most;
    std::memcpy(&most, &peak, sizeof most);
    int32_t m = static_cast<int32_t>(most);
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &x[i], sizeof bits);
        bits &= 0x7FFFFFFFu;
        const int32_t b = bits > 0x7F800000u ? 0 : static_cast<int32_t>(bits);
        m = m > b ? m : b;
    }
    float result;
    std::memcpy(&result, &m, sizeof result);
    return result;
}

void squares(const float* x, double* to, size_t n) {
    for (size_t i = 0; i < n; ++i) to[i] = static_cast<double>(x[i]) * x[i];
}
}  // namespace

// Each sum of squares is a chain of additions in sample order (the order gives its last bits): the
// squares are formed in vectors, and the three channels' chains in one loop overlap in the processor.
void zk_render_totals::add(const float* input, const float* l, const float* r, size_t n) {
    // A peak is a float's magnitude: the double holds it exactly.
    in.peak = peak_of(input, n, static_cast<float>(in.peak));
    left.peak = peak_of(l, n, static_cast<float>(left.peak));
    right.peak = peak_of(r, n, static_cast<float>(right.peak));
    double si = in.sum, sl = left.sum, sr = right.sum;
    double qi[kLevelRun], ql[kLevelRun], qr[kLevelRun];
    for (size_t at = 0; at < n; at += kLevelRun) {
        const size_t m = std::min(kLevelRun, n - at);
        squares(input + at, qi, m);
        squares(l + at, ql, m);
        squares(r + at, qr, m);
        for (size_t i = 0; i < m; ++i) {
            si += qi[i];
            sl += ql[i];
            sr += qr[i];
        }
    }
    in.sum = si;
    left.sum = sl;
    right.sum = sr;
    in.count += n;
    left.count += n;
    right.count += n;
}

double zk_levels::rms() const { return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0; }

void zk_progress_clear() {
    if (g_shown < 0) return;
    std::fprintf(stderr, "\r%s\r", std::string(50, ' ').c_str());
    std::fflush(stderr);
    g_shown = -1;
}

bool zk_render_stream(zk_vst_host& host, const zk_input_pull& pull, zk_stereo_writer& out, uint64_t expected,
                      zk_render_totals& totals, std::string& error) {
    const size_t block = static_cast<size_t>(host.block());
    const size_t piece = (kPieceFrames + block - 1) / block * block;
    std::vector<float> input(piece), left(piece), right(piece);
    for (;;) {
        // A short piece ends the input: every piece before it is whole.
        size_t n = 0;
        while (n < piece) {
            const size_t got = pull(input.data() + n, piece - n);
            if (!got) break;
            n += got;
        }
        if (!n) break;
        const std::clock_t begin = std::clock();
        host.process(input.data(), n, left.data(), right.data());
        totals.cpu += static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
        totals.frames += n;
        totals.add(input.data(), left.data(), right.data(), n);
        if (!out.write(left.data(), right.data(), n, error)) {
            zk_progress_clear();
            return false;
        }
        if (expected) progress_bar(totals.frames, expected);
        if (n < piece) break;
    }
    zk_progress_clear();
    return true;
}
