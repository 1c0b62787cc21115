// Samples per second of the amplitude detector: envelope only, envelope and rectified copy (with
// attack and release apart and equal), and the rectified copy alone.
#include "engine_bench.h"

namespace {

void BM_Ampdet(benchmark::State& state) {
    BenchPipe p;
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -clock 44100 -f1 30 -f2 3", &p.effect, p.buffers[0], p.buffers[3]);
    p.run(state);
}

// Equal attack and release, as the chain's detectors have them.
void BM_AmpdetEqualSpeeds(benchmark::State& state) {
    BenchPipe p;
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -a %o -clock 44100 -f1 30 -f2 30", &p.effect, p.buffers[0], p.buffers[3], p.buffers[2]);
    p.run(state);
}

void BM_AmpdetWithRectified(benchmark::State& state) {
    BenchPipe p;
    ZK_cmd("ZK_Effect_Ampdet -i %o -o %o -a %o -clock 44100 -f1 30 -f2 3", &p.effect, p.buffers[0], p.buffers[3], p.buffers[2]);
    p.run(state);
}

void BM_AmpdetRectifiedOnly(benchmark::State& state) {
    BenchPipe p;
    ZK_cmd("ZK_Effect_Ampdet -i %o -a %o -clock 44100", &p.effect, p.buffers[0], p.buffers[2]);
    p.run(state);
}

}  // namespace

BENCHMARK(BM_Ampdet);
BENCHMARK(BM_AmpdetWithRectified);
BENCHMARK(BM_AmpdetEqualSpeeds);
BENCHMARK(BM_AmpdetRectifiedOnly);
