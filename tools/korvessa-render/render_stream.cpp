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

// Frames whose squares are formed at a time, in one array on the stack.
constexpr size_t kLevelRun = 256;

// Adds the n samples x to levels l: each square to its chain of the sum, and the largest
// magnitude to the peak. A float's square is exact in a double, and so is the root of that square:
// the peak is the root of the largest square. A NaN's square is NaN, which no comparison takes.
// Squares, then sums and largest, each a loop of whole vectors.
void add_samples(zk_levels& l, const float* x, size_t n) {
    constexpr size_t k = zk_levels::kChains;
    static_assert(kLevelRun % k == 0);
    // Chain c here is the levels' chain (count + c) % k, so that pieces of any length add each
    // sample to the chain of its place in the whole input.
    const size_t turn = static_cast<size_t>(l.count % k);
    double s[k], most[k], q[kLevelRun];
    std::rotate_copy(std::begin(l.sums), std::begin(l.sums) + turn, std::end(l.sums), s);
    std::fill(most, most + k, l.peak * l.peak);
    for (size_t at = 0; at < n; at += kLevelRun) {
        const size_t m = std::min(kLevelRun, n - at);
        for (size_t i = 0; i < m; ++i) q[i] = static_cast<double>(x[at + i]) * x[at + i];
        const size_t whole = m - m % k;
        for (size_t i = 0; i < whole; i += k)
#pragma GCC unroll 8
            for (size_t c = 0; c < k; ++c) s[c] += q[i + c];
        for (size_t i = 0; i < whole; i += k)
#pragma GCC unroll 8
            for (size_t c = 0; c < k; ++c) most[c] = q[i + c] > most[c] ? q[i + c] : most[c];
        for (size_t i = whole, c = 0; i < m; ++i, ++c) {
            s[c] += q[i];
            most[c] = q[i] > most[c] ? q[i] : most[c];
        }
    }
    std::rotate_copy(s, s + (k - turn) % k, s + k, l.sums);
    l.peak = std::sqrt(*std::max_element(most, most + k));
    l.count += n;
}
}  // namespace

void zk_render_totals::add(const float* input, const float* l, const float* r, size_t n) {
    add_samples(in, input, n);
    add_samples(left, l, n);
    add_samples(right, r, n);
}

double zk_levels::sum() const {
    double total = 0.0;
    for (double s : sums) total += s;
    return total;
}

double zk_levels::rms() const { return count ? std::sqrt(sum() / static_cast<double>(count)) : 0.0; }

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
