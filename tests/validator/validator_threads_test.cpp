// The plug-in on several threads at once, as hosts drive it: instances made and closed on several
// threads together, and eight instances processing on eight threads. The audio threads must see finite
// output and never allocate or wait; the instances must stay whole.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "validator_signals.h"

namespace {
using namespace validator;

// Holds every thread until all are there, so that their work overlaps.
class start_line {
public:
    explicit start_line(int threads) : waiting_(threads) {}
    void arrive() {
        waiting_.fetch_sub(1);
        while (waiting_.load() > 0) std::this_thread::yield();
    }

private:
    std::atomic<int> waiting_;
};

// Reports gathered from several threads.
struct shared_report {
    std::mutex lock;
    block_report all;
    int64_t missing = 0;
    std::string firstError;
    void add(const block_report& r) {
        std::lock_guard<std::mutex> hold(lock);
        all.add(r);
    }
    void failed(const std::string& why) {
        std::lock_guard<std::mutex> hold(lock);
        ++missing;
        if (firstError.empty()) firstError = why;
    }
};

TEST(ValidatorThreads, InstancesMadeAndClosedOnSeveralThreadsAtOnce) {
    constexpr int threads = 8, rounds = 3;
    start_line line(threads);
    shared_report result;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            std::mt19937 rng(static_cast<unsigned>(t));
            std::vector<float> scratch;
            line.arrive();
            for (int r = 0; r < rounds; ++r) {
                validator_instance plugin(512);
                if (!plugin.made()) {
                    result.failed(plugin.error());
                    continue;
                }
                plugin.start(44100.0f, 512);
                block_report report;
                stream(plugin, guitar_level(), 1024, [] { return 512; }, rng, report, scratch);
                result.add(report);
            }
        });
    }
    for (std::thread& t : pool) t.join();
    EXPECT_EQ(result.missing, 0) << result.firstError;
    EXPECT_EQ(result.all.blocks, threads * rounds * 2);
    EXPECT_TRUE(result.all.clean()) << result.all.describe();
    EXPECT_LE(result.all.peak, six_db) << result.all.describe();
}

TEST(ValidatorThreads, EightInstancesProcessOnEightThreads) {
    const float rates[] = {8000.0f, 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f, 384000.0f};
    constexpr int threads = 8;
    start_line line(threads);
    shared_report result;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            std::mt19937 rng(static_cast<unsigned>(100 + t));
            std::vector<float> scratch;
            validator_instance plugin(2048);
            if (!plugin.made()) {
                result.failed(plugin.error());
                line.arrive();
                return;
            }
            plugin.start(rates[t], 2048);
            block_report report;
            line.arrive();
            stream(plugin, guitar_level(), 16384, [&] { return std::uniform_int_distribution<int32_t>(0, 2048)(rng); },
                   rng, report, scratch);
            result.add(report);
        });
    }
    for (std::thread& t : pool) t.join();
    EXPECT_EQ(result.missing, 0) << result.firstError;
    EXPECT_TRUE(result.all.clean()) << result.all.describe();
    EXPECT_LE(result.all.peak, six_db) << result.all.describe();
}

}  // namespace
