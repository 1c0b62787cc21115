// A pipe of one effect over 512-sample buffers filled with a busy signal, for the effect benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"

class BenchPipe {
public:
    static constexpr int32_t kBlock = 512;

    BenchPipe() {
        ZK_cmd("ZK_Soundpipe -bl %i", &pipe, kBlock);
        for (ZK_Buffer*& b : buffers) {
            ZK_cmd("ZK_Buffer", &b);
            uint32_t seed = 12345u + static_cast<uint32_t>(&b - buffers);
            for (int32_t j = 0; j < kBlock; ++j) {
                seed = seed * 1664525u + 1013904223u;
                b->main[j] = static_cast<int32_t>(seed) >> 2;
            }
        }
    }
    ~BenchPipe() {
        for (ZK_Object* e : extra) ZK_cmd("%o -delete", e);
        if (effect) ZK_cmd("%o -delete", effect);
        for (ZK_Buffer* b : buffers) ZK_cmd("%o -delete", b);
        ZK_Soundpipe::setCurrent(nullptr);
        ZK_cmd("%o -delete", pipe);
    }

    // Runs passes for the benchmark's iterations and reports samples per second.
    void run(benchmark::State& state) {
        for (auto _ : state) {
            pipe->process();
            benchmark::DoNotOptimize(buffers[3]->main);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kBlock);
    }

    ZK_Soundpipe* pipe = nullptr;
    ZK_Buffer* buffers[4] = {};  // 0, 1: inputs; 2: a second output; 3: the output
    ZK_Object* effect = nullptr;
    std::vector<ZK_Object*> extra;  // further effects, deleted first
};

// An effect made by a command taking its input, its output and the mode named by the benchmark's
// argument (0 "set" ... 5 "sbn"), run pass after pass.
inline void bench_effect(benchmark::State& state, const char* command) {
    static const char* const modes[] = {"set", "add", "sub", "stn", "adn", "sbn"};
    BenchPipe p;
    ZK_cmd(command, &p.effect, p.buffers[0], p.buffers[3], modes[state.range(0) % 6]);
    p.run(state);
}
