// Cost of the deterministic elementary functions beside the C library's, over the arguments the
// engine gives them: window angles in [0, π] for the shifters' sine (also many at once, by vector
// level), envelope exponents, meter ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ZK/core/zk_math.h"
#include "ZK/engine/sine_loops.h"

namespace {

// Returns 1024 evenly spaced points that include lo but not hi: for 0 to 2 the step is 2/1024 and
// the last point is 1.998. The logarithm's range starts at 1e-6, so it never receives zero.
std::vector<double> arguments(double lo, double hi) {
    std::vector<double> v(1024);
    for (size_t i = 0; i < v.size(); ++i) v[i] = lo + (hi - lo) * static_cast<double>(i) / static_cast<double>(v.size());
    return v;
}

// The arguments are computed before timing starts. One iteration covers all 1024 of them, hence
// the product in the item count.
template <class F>
void run(benchmark::State& state, F f, double lo, double hi) {
    const std::vector<double> args = arguments(lo, hi);
    for (auto _ : state)
        for (double x : args) benchmark::DoNotOptimize(f(x));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
}

void BM_ZkSin(benchmark::State& s) { run(s, zk_sin, 0.0, 3.141592653589793); }
void BM_LibSin(benchmark::State& s) { run(s, [](double x) { return std::sin(x); }, 0.0, 3.141592653589793); }
void BM_LibSinl(benchmark::State& s) { run(s, [](double x) { return sinl(x); }, 0.0, 3.141592653589793); }
void BM_ZkExp(benchmark::State& s) { run(s, zk_exp, -20.0, 0.0); }
void BM_LibExp(benchmark::State& s) { run(s, [](double x) { return std::exp(x); }, -20.0, 0.0); }
void BM_ZkLog10(benchmark::State& s) { run(s, zk_log10, 1e-6, 2.0); }
void BM_LibLog10(benchmark::State& s) { run(s, [](double x) { return std::log10(x); }, 1e-6, 2.0); }
void BM_ZkExpl(benchmark::State& s) { run(s, [](double x) { return zk_expl(x); }, -5.0, 1.0); }
// zk_sin over the same window angles, many at once in the lanes of each vector level (0 = plain).
void BM_ZkSinLoop(benchmark::State& state) {
    const auto level = static_cast<zk_simd>(state.range(0));
    if (level > zk_simd_runnable()) {
        state.SkipWithError("level not available here");
        return;
    }
    const zk_sine_loop sines = zk_sine_loop_at(level);
    const std::vector<double> args = arguments(0.0, 3.141592653589793);
    std::vector<double> out(args.size());
    for (auto _ : state) {
        sines(args.data(), out.data(), static_cast<int32_t>(args.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
    state.SetLabel(zk_simd_name(level));
}
BENCHMARK(BM_ZkSin);
BENCHMARK(BM_LibSin);
BENCHMARK(BM_LibSinl);
BENCHMARK(BM_ZkExp);
BENCHMARK(BM_LibExp);
BENCHMARK(BM_ZkLog10);
BENCHMARK(BM_LibLog10);
BENCHMARK(BM_ZkExpl);
BENCHMARK(BM_ZkSinLoop)->DenseRange(ZK_SIMD_PLAIN, ZK_SIMD_AVX512_WIDE);

}  // namespace
