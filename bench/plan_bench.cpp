// The plan's kernels against the effects they replace, at every vector level this processor has:
// samples per second of one arrangement over 512-sample blocks. Level 0 is the plain pass.
#include "engine_bench.h"

#include <initializer_list>
#include <string>

#include "ZK/engine/simd.h"

namespace {

// Runs the pipe at the benchmark's level (its second argument) and restores the supported one.
void run_at_level(benchmark::State& state, BenchPipe& p) {
    const auto level = static_cast<zk_simd>(state.range(1));
    if (!zk_simd_force(level)) {
        state.SkipWithError("level not supported here");
        return;
    }
    state.SetLabel(zk_simd_name(level));
    p.run(state);
    zk_simd_force(zk_simd_supported());
}

// A bank of range(0) band-pass filters with their gains, as the speaker has 17.
void BM_BandBank(benchmark::State& state) {
    BenchPipe p;
    float f = 8400.0f;
    for (int64_t k = 0; k < state.range(0); ++k) {
        ZK_Object *filter = nullptr, *gain = nullptr;
        ZK_cmd("ZK_Effect_Bapass -i %o -o %o -clock 44100 -q 0.84 -f %f", &filter, p.buffers[0], p.buffers[2],
               static_cast<double>(f));
        ZK_cmd("ZK_Effect_Koef -i %o -o %o -mode %s -oper mul -k %f", &gain, p.buffers[2], p.buffers[3],
               k == 0 ? "set" : "add", 0.5 + 0.1 * static_cast<double>(k));
        p.extra.push_back(filter);
        p.extra.push_back(gain);
        f *= 0.7072136f;
    }
    run_at_level(state, p);
}

// A run of effects, made by commands that each take two of the pipe's buffers.
struct CascadeEffect {
    const char* command;
    int in, out;
};
void run_cascade(benchmark::State& state, BenchPipe& p, std::initializer_list<CascadeEffect> effects) {
    for (const CascadeEffect& e : effects) {
        ZK_Object* made = nullptr;
        ZK_cmd((std::string(e.command) + " -clock 44100 -i %o -o %o").c_str(), &made, p.buffers[e.in], p.buffers[e.out]);
        p.extra.push_back(made);
    }
    run_at_level(state, p);
}

// The equalizer's three bands, each filtered out of the signal and added back scaled.
void BM_Equalizer(benchmark::State& state) {
    BenchPipe p;
    run_cascade(state, p,
                {{"ZK_Effect_Lopass -f 300", 0, 3},
                 {"ZK_Effect_Koef -mode add -oper mul -k .3", 3, 0},
                 {"ZK_Effect_Bapass -f 1000 -q .5", 0, 3},
                 {"ZK_Effect_Koef -mode add -oper mul -k .3", 3, 0},
                 {"ZK_Effect_Hipass -f 3000", 0, 3},
                 {"ZK_Effect_Koef -mode add -oper mul -k .3", 3, 0}});
}

// The overdrive's pre-filter split with the high-pass after it.
void BM_SplitAndHighPassCascade(benchmark::State& state) {
    BenchPipe p;
    run_cascade(state, p,
                {{"ZK_Effect_Lopass -f 1500", 0, 3},
                 {"ZK_Effect_Bapass -f 1500 -q .618 -mode sub", 0, 3},
                 {"ZK_Effect_Hipass -f 450", 3, 3}});
}

// The output's two level meters.
void BM_MeterPairCascade(benchmark::State& state) {
    BenchPipe p;
    run_cascade(state, p, {{"ZK_Effect_Ampdet -f1 30 -f2 30", 0, 2}, {"ZK_Effect_Ampdet -f1 30 -f2 30", 1, 3}});
}

}  // namespace

BENCHMARK(BM_Equalizer)->ArgNames({"", "level"})->ArgsProduct({{0}, {0, 1}});
BENCHMARK(BM_SplitAndHighPassCascade)->ArgNames({"", "level"})->ArgsProduct({{0}, {0, 1}});
BENCHMARK(BM_MeterPairCascade)->ArgNames({"", "level"})->ArgsProduct({{0}, {0, 1}});
BENCHMARK(BM_BandBank)->ArgNames({"bands", "level"})->ArgsProduct({{2, 17}, {0, 1, 2, 3, 4}});
