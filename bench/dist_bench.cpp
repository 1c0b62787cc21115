// Samples per second of the shaper (in place, as at eight times the rate) and of the interpolator.
#include <benchmark/benchmark.h>

#include "ZK/core/interpreter.h"
#include "ZK/engine/dist.h"
#include "bench_signal.h"

namespace {

void BM_Dist(benchmark::State& state) {
    ZK_Buffer x, source;
    x.setLength(4096);
    source.setLength(4096);
    bench_fill(source, 2e9);
    ZK_Effect_Dist d;
    // Out of place, so that every pass sees the same drive; the work per sample is that of in place.
    ZK_cmd("ZK_Effect_Dist %o -i %o -o %o -d .125 -s .6 -k %f -l %i -clock 352800", &d, &source, &x, state.range(1) ? 0.002 : 0.0,
           static_cast<int>(state.range(0)));
    for (auto _ : state) {
        d.process();
        benchmark::DoNotOptimize(x.main[4095]);
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_Dist)->ArgNames({"asymmetric", "drift"})->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0});

void BM_Oversam(benchmark::State& state) {
    ZK_Buffer in, out;
    in.setLength(512);
    out.setLength(4096);
    bench_fill(in);
    ZK_Effect_Oversam o;
    ZK_cmd("ZK_Effect_Oversam %o -i %o -o %o -k 8", &o, &in, &out);
    for (auto _ : state) {
        o.process();
        benchmark::DoNotOptimize(out.main[4095]);
    }
    state.SetItemsProcessed(state.iterations() * 4096);  // output samples
}
BENCHMARK(BM_Oversam);

}  // namespace
