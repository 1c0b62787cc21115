// Samples per second of the two shifters, standing still (s = 0) and sweeping (the reverb's
// "Singing", s = -16).
#include <benchmark/benchmark.h>

#include <string>

#include "ZK/core/interpreter.h"
#include "ZK/engine/shift.h"
#include "bench_signal.h"

namespace {

// T and cls must name the same class, since the command looks up options by cls and applies them
// to an object of type T.
template <class T>
void BM_Shifter(benchmark::State& state, const char* cls) {
    ZK_Buffer in, out;
    in.setLength(512);
    out.setLength(512);
    bench_fill(in);
    T s;
    // The first %o hands over the existing object, so the class word only selects the option table
    // and no object is created.
    const std::string command = std::string(cls) + " %o -i %o -o %o -clock 44100 -s %i";
    ZK_cmd(command.c_str(), &s, &in, &out, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.process();
        // Reading the last of the 512 output samples keeps the result observable.
        benchmark::DoNotOptimize(out.main[511]);
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
void BM_Shift(benchmark::State& state) { BM_Shifter<ZK_Effect_Shift>(state, "ZK_Effect_Shift"); }
void BM_Nshift(benchmark::State& state) { BM_Shifter<ZK_Effect_Nshift>(state, "ZK_Effect_Nshift"); }
BENCHMARK(BM_Shift)->ArgName("s")->Arg(0)->Arg(-16);
BENCHMARK(BM_Nshift)->ArgName("s")->Arg(0)->Arg(-16);

}  // namespace
