// The whole amplifier chain: one pass of all 116 effects over a full 512-frame block with a factory
// program loaded. Items are samples, so items per second over the sample rate is the real-time factor
// on one core.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ZK/core/fixed.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"
#include "app/application.h"
#include "plugin/app_block_io.h"

namespace {

void BM_Chain(benchmark::State& state) {
    ZK_Application app;
    app.init();
    app.setClock(44100);
    app.currentProgram = static_cast<int32_t>(state.range(0));
    app.loadProgram();
    const zk_block_io io = zk_app_block_io(app);
    const int32_t n = io.blockLength;
    int32_t phase = 0;
    for (auto _ : state) {
        int32_t* in = io.input->main;
        for (int32_t i = 0; i < n; ++i, ++phase)
            in[i] = zk_trunc_i32(3.0e8 * std::sin(phase * (2.0 * 3.141592653589793 * 110.0 / 44100.0)));
        zk_run_pass(io, n);
        benchmark::DoNotOptimize(io.left->main[0]);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * n / 44100.0,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Chain)->ArgName("program")->Arg(0)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
