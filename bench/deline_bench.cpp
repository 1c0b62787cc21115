// Samples per second of a delay line: one tap (the limiter's look-ahead) and the reverb's twelve taps
// in two groups (a tail tap and eleven reflections), in modes "set" and "add"; block 0 forces the
// sample-by-sample loop, for comparison.
#include <benchmark/benchmark.h>

#include "ZK/core/interpreter.h"
#include "ZK/engine/deline.h"
#include "bench_signal.h"

namespace {

void BM_Deline(benchmark::State& state) {
    const int32_t taps = static_cast<int32_t>(state.range(0));
    ZK_Buffer in, tail, first;
    in.setLength(512);
    tail.setLength(512);
    first.setLength(512);
    bench_fill(in);
    ZK_Effect_Deline line;
    void* made = nullptr;  // groups and taps, not kept
    ZK_cmd("ZK_Effect_Deline %o -clock 44100 -i %o -mode %s -g -go %o -gf .3 -d -da 1 -dt .031", &line, &in,
           state.range(1) ? "add" : "set", &made, &tail, &made);
    if (taps > 1) ZK_cmd("ZK_Effect_Deline %o -g -go %o", &line, &made, &first);
    for (int32_t t = 1; t < taps; ++t)
        ZK_cmd("ZK_Effect_Deline %o -d -dt %f -da %f", &line, &made, 0.0013 * t + 0.0007 * (t % 3), 0.9 - 0.07 * t);
    line.blockPath = state.range(2) != 0;
    for (auto _ : state) {
        if (!line.ready) line.prepare();  // as the pipe does
        line.process();
        benchmark::DoNotOptimize(tail.main[511]);
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_Deline)->ArgNames({"taps", "add", "block"})->Args({1, 0, 1})->Args({12, 0, 1})->Args({12, 1, 1})
    ->Args({1, 0, 0})->Args({12, 0, 0})->Args({12, 1, 0});

}  // namespace
