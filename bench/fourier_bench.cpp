// Cost of one pass of the transform and of the noise gate at the smallest size the gate uses
// (s = 5, 64 points) and the largest size the twiddle table allows (s = 11, 4096 points).
#include <benchmark/benchmark.h>

#include <cmath>

#include "ZK/core/fixed.h"
#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/fourier.h"
#include "ZK/engine/noisegate.h"

namespace {

void fill_signal(ZK_Buffer& b) {
    for (int32_t j = 0; j < b.capacity; ++j)
        b.main[j] = zk_trunc_i32(3e8 * std::sin(j * 0.05) + 1e7 * std::sin(j * 1.3));
}

void BM_Transform(benchmark::State& state) {
    const int32_t s = static_cast<int32_t>(state.range(0));
    const bool backward = state.range(1) != 0;
    const int32_t m = 1 << (s + 1);
    ZK_Buffer in;
    in.setLength(backward ? 2 * m : m);
    fill_signal(in);
    ZK_Fourier_Transform t;
    ZK_cmd("ZK_Fourier_Transform %o -i %o -s %i -d %s -win %s", &t, &in, s, backward ? "backward" : "forward", backward ? "none" : "sin");
    for (auto _ : state) {
        t.process();
        benchmark::DoNotOptimize(t.spectrum()->main[0]);
    }
    state.SetItemsProcessed(state.iterations() * m);  // points per second
}
BENCHMARK(BM_Transform)->ArgNames({"s", "backward"})->Args({5, 0})->Args({5, 1})->Args({11, 0})->Args({11, 1});

// A whole gate pass: the delay line and four of its transforms, learning, the gain curve, the
// response and the two convolutions. The signal block is one transform long.
void BM_Noisegate(benchmark::State& state) {
    const int32_t s = static_cast<int32_t>(state.range(0));
    const int32_t m = 1 << (s + 1);
    ZK_Buffer signal;
    signal.setLength(m);
    fill_signal(signal);
    ZK_Fourier_Transform* spectrum = nullptr;
    ZK_Buffer* in = nullptr;
    ZK_cmd("ZK_Fourier_Transform -i %o -s %i -win sin -w", &spectrum, &signal, s, &in);
    spectrum->process();
    ZK_Fourier_Noisegate* gate = nullptr;
    ZK_cmd("ZK_Fourier_Noisegate -i %o -s %o -o1 % -o2 % -a 1", &gate, in, &signal);
    for (auto _ : state) {
        gate->process();
        benchmark::DoNotOptimize(gate->noiseFloor()->main[0]);
    }
    state.SetItemsProcessed(state.iterations() * m);
    ZK_cmd("%o -delete", gate);
    ZK_cmd("%o -delete", spectrum);
}
BENCHMARK(BM_Noisegate)->ArgName("s")->Arg(5)->Arg(11);

}  // namespace
