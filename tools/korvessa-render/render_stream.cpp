#include "render_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
// The larger magnitude; a NaN sample leaves the peak as it was.
float peak_with(float peak, float x) {
    const float a = std::fabs(x);
    return peak < a ? a : peak;
}
}  // namespace

// Each sum of squares is a chain of additions in sample order (the order gives its last bits); the
// three channels' chains in one loop overlap in the processor instead of each waiting on itself.
void zk_render_totals::add(const float* input, const float* l, const float* r, size_t n) {
    // A peak is a float's magnitude: the double holds it exactly.
    float pi = static_cast<float>(in.peak), pl = static_cast<float>(left.peak), pr = static_cast<float>(right.peak);
    double si = in.sum, sl = left.sum, sr = right.sum;
    for (size_t i = 0; i < n; ++i) {
        pi = peak_with(pi, input[i]);
        pl = peak_with(pl, l[i]);
        pr = peak_with(pr, r[i]);
        si += static_cast<double>(input[i]) * input[i];
        sl += static_cast<double>(l[i]) * l[i];
        sr += static_cast<double>(r[i]) * r[i];
    }
    in.peak = pi;
    left.peak = pl;
    right.peak = pr;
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
