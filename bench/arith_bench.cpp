// Samples per second of the arithmetic effects, per operation and combination mode.
#include "engine_bench.h"

namespace {

// The command must hold four %o and then one %s, filled in order with the effect's slot, inputs 0
// and 1, output 3 and the mode; another order would pair the wrong arguments with the options.
void two_inputs(benchmark::State& state, const char* command) {
    BenchPipe p;
    const char* const modes[] = {"set", "add"};
    // The remainder keeps the index inside the two-entry table: 0 gives "set", 1 "add", and 2
    // would wrap to "set".
    ZK_cmd(command, &p.effect, p.buffers[0], p.buffers[1], p.buffers[3], modes[state.range(0) % 2]);
    p.run(state);
}

// Takes no input and no mode, so it never reads range(0) and is registered without an Arg.
void BM_Zero(benchmark::State& state) {
    BenchPipe p;
    ZK_cmd("ZK_Effect_Zero -o %o", &p.effect, p.buffers[3]);
    p.run(state);
}

}  // namespace

BENCHMARK(BM_Zero);
BENCHMARK_CAPTURE(bench_effect, copy, "ZK_Effect_Copy -i %o -o %o -mode %s")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(bench_effect, copy_is2, "ZK_Effect_Copy -i %o -o %o -is 2 -mode %s")->Arg(0);
BENCHMARK_CAPTURE(two_inputs, oper_add, "ZK_Effect_Oper -i1 %o -i2 %o -o %o -oper add -mode %s")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(two_inputs, oper_sub, "ZK_Effect_Oper -i1 %o -i2 %o -o %o -oper sub -mode %s")->Arg(0);
BENCHMARK_CAPTURE(two_inputs, oper_mul, "ZK_Effect_Oper -i1 %o -i2 %o -o %o -oper mul -mode %s")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(two_inputs, oper_div, "ZK_Effect_Oper -i1 %o -i2 %o -o %o -oper div -mode %s")->Arg(0);
BENCHMARK_CAPTURE(bench_effect, koef_add, "ZK_Effect_Koef -i %o -o %o -oper add -k 0.5 -mode %s")->Arg(0);
// Arg(2) selects "sub" here, from the six modes of bench_effect.
BENCHMARK_CAPTURE(bench_effect, koef_mul, "ZK_Effect_Koef -i %o -o %o -oper mul -k 0.5 -mode %s")->Arg(0)->Arg(2);
BENCHMARK_CAPTURE(bench_effect, koef_mul_saturating, "ZK_Effect_Koef -i %o -o %o -oper mul -k 2.0 -mode %s")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(bench_effect, koef_div, "ZK_Effect_Koef -i %o -o %o -oper div -k 0.5 -mode %s")->Arg(0);
BENCHMARK_CAPTURE(bench_effect, gtzero, "ZK_Effect_Gtzero -i %o -o %o -l 524288 -mode %s")->Arg(0);
BENCHMARK_CAPTURE(bench_effect, ltzero, "ZK_Effect_Ltzero -i %o -o %o -mode %s")->Arg(0);
