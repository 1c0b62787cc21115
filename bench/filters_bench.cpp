// Samples per second of the filters at 44100 Hz, per combination mode where the filter honours it.
#include "engine_bench.h"

BENCHMARK_CAPTURE(bench_effect, lopass, "ZK_Effect_Lopass -i %o -o %o -clock 44100 -f 1500 -mode %s")->Arg(0)->Arg(2);
BENCHMARK_CAPTURE(bench_effect, hipass, "ZK_Effect_Hipass -i %o -o %o -clock 44100 -f 50 -mode %s")->Arg(0);
BENCHMARK_CAPTURE(bench_effect, bapass, "ZK_Effect_Bapass -i %o -o %o -clock 44100 -f 1000 -q 0.618 -mode %s")->Arg(0)->Arg(2);
