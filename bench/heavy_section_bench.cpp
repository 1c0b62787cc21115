// Real-time factor of a pipe like the amplifier's heaviest section at 44.1 kHz in 512-sample blocks:
// the overdrive at eight times the rate (Oversam, Dist in place, two 5000 Hz low-passes, the strided
// copy back down), the reverb's twelve-tap delay line and its shifter. "rtf" is seconds of audio per
// second of CPU on one core.
#include <benchmark/benchmark.h>

#include "ZK/core/interpreter.h"
#include "ZK/engine/soundpipe.h"
#include "bench_signal.h"

namespace {

constexpr int32_t kBlock = 512;
constexpr int32_t kRate = 44100;

void BM_HeavySection(benchmark::State& state) {
    ZK_Soundpipe* pipe = nullptr;
    ZK_cmd("ZK_Soundpipe -bl %i", &pipe, kBlock);
    ZK_Buffer *in = nullptr, *over = nullptr, *low = nullptr, *down = nullptr, *rev = nullptr, *tail = nullptr, *first = nullptr;
    ZK_cmd("ZK_Buffer -t buf_i", &in);
    ZK_cmd("ZK_Buffer -t buf_dist_over -l %i", &over, 8 * kBlock);
    ZK_cmd("ZK_Buffer -t buf_dist_over1 -l %i", &low, 8 * kBlock);
    ZK_cmd("ZK_Buffer -t dis_buffer1", &down);
    ZK_cmd("ZK_Buffer -t buf_rev", &rev);
    ZK_cmd("ZK_Buffer -t rev_buffer_tail", &tail);
    ZK_cmd("ZK_Buffer -t rev_buffer_first", &first);
    bench_fill(*in);

    ZK_Object* e[8] = {};
    void* made = nullptr;  // groups and taps, not kept
    ZK_cmd("ZK_Effect_Oversam -i %o -o %o -k 8", &e[0], in, over);
    ZK_cmd("ZK_Effect_Dist -i %o -o %o -d .05 -s .5 -k .001 -l 1", &e[1], over, over);
    ZK_cmd("ZK_Effect_Lopass -f 5000 -i %o -o %o", &e[2], over, low);
    ZK_cmd("ZK_Effect_Lopass -f 5000 -i %o -o %o", &e[3], low, low);
    ZK_cmd("ZK_Effect_Copy -i %o -o %o -is 8", &e[4], low, down);
    ZK_cmd("ZK_Effect_Shift -i %o -o %o -s -16", &e[5], down, rev);
    ZK_cmd("ZK_Effect_Deline -i %o -g -go %o -d -da 1 -dt .0 -g -go %o", &e[6], rev, &made, tail, &made, &made, first);
    for (int t = 0; t < 11; ++t)
        ZK_cmd("ZK_Effect_Deline %o -d -dt %f -da %f", e[6], &made, 0.0043 + 0.0029 * t, 0.8 - 0.06 * t);
    ZK_cmd("ZK_Soundpipe %o -e", pipe, &made);
    // The oversampled section runs at eight times the rate, as the plug-in's clock command sets it.
    for (int i = 0; i < 7; ++i) ZK_cmd("ZK_Effect %o -clock %i", e[i], (i >= 1 && i <= 3) ? 8 * kRate : kRate);

    for (auto _ : state) {
        over->length = 8 * kBlock;  // as block processing sets it every block
        pipe->process();
        benchmark::DoNotOptimize(first->main[kBlock - 1]);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    state.counters["rtf"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);

    for (int i = 6; i >= 0; --i) ZK_cmd("%o -delete", e[i]);
    for (ZK_Buffer* b : {in, over, low, down, rev, tail, first}) ZK_cmd("%o -delete", b);
    ZK_cmd("%o -delete", pipe);
}
BENCHMARK(BM_HeavySection);

}  // namespace
