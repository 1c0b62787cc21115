// The whole plug-in at 44.1 kHz in 512-frame host blocks: real-time factor per factory program (seconds
// of audio per second of CPU on one core) and the heap memory of one instance.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "demo_riff.h"
#include "korvessa_bridge.h"
#include "plugin/entry.h"
#include "vst_host.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<size_t> bytes{0}, blocks{0};
}  // namespace

// The replaced operators pair malloc with free; GCC cannot see that across its own inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Heap use while an instance is built: every allocation counts, frees are not subtracted (the
// instance keeps what it builds).
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        bytes.fetch_add(size, std::memory_order_relaxed);
        blocks.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_PluginRealtime(benchmark::State& state) {
    const int program = static_cast<int>(state.range(0));
    zk_vst_host host;
    std::string error;
    if (!host.create(&VSTPluginMain, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    host.start(44100.0f, 512);
    zk_bridge_load_program(host.effect(), program);
    std::vector<float> in = zk_demo_riff(44100), left(512), right(512);
    AEffect* e = host.effect();
    size_t at = 0;
    for (auto _ : state) {
        if (at + 512 > in.size()) at = 0;
        float* ins[] = {in.data() + at};
        float* outs[] = {left.data(), right.data()};
        e->processReplacing(e, ins, outs, 512);
        benchmark::DoNotOptimize(left.data());
        at += 512;
    }
    state.SetItemsProcessed(state.iterations() * 512);
    // Audio seconds per CPU second: the benchmark's CPU time per iteration is one block's cost.
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()) * 512 / 44100.0,
                                                      benchmark::Counter::kIsRate);
    state.SetLabel(zk_bridge_program_name(program));
}
BENCHMARK(BM_PluginRealtime)->DenseRange(0, 14)->Unit(benchmark::kMicrosecond);

void BM_InstanceMemory(benchmark::State& state) {
    for (auto _ : state) {
        zk_vst_host host;
        std::string error;
        bytes = 0;
        blocks = 0;
        counting = true;
        const bool ok = host.create(&VSTPluginMain, error);
        counting = false;
        if (!ok) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["heap_bytes"] = static_cast<double>(bytes.load());
        state.counters["heap_blocks"] = static_cast<double>(blocks.load());
    }
}
BENCHMARK(BM_InstanceMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
