// Instances made and closed on several threads at once, as hosts do when they load a project: each
// instance's chain is whole and its own.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"
#include "fake_host.h"

namespace {

// Every effect and buffer of the instance belongs to the instance's own pipe.
bool chain_is_its_own(ZK_Application& app) {
    if (!app.pipe || app.pipe->effects.count != zk_effect_count || app.pipe->buffers.count != zk_buffer_count) return false;
    for (ZK_Effect* e : app.effects)
        if (!e || e->pipe != app.pipe) return false;
    for (ZK_Buffer* b : app.buffers)
        if (!b || b->link.chain != &app.pipe->buffers) return false;
    return true;
}

TEST(PluginThreads, InstancesBuiltAndClosedOnSeveralThreadsAtOnceAreWhole) {
    constexpr int threads = 4, rounds = 3;
    std::atomic<int> waiting{threads}, broken{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            for (int r = 0; r < rounds; ++r) {
                AEffect* e = VSTPluginMain(&quiet_host);
                if (!e || !chain_is_its_own(instance_of(e)->app)) {
                    broken.fetch_add(1);
                    if (!e) continue;
                }
                dispatch(e, effClose);
            }
        });
    }
    for (std::thread& t : pool) t.join();
    EXPECT_EQ(broken.load(), 0);
    EXPECT_EQ(ZK_Soundpipe::current(), nullptr);
}

}  // namespace
