// A software device for the stand-alone host's tests: interleaved 16-bit periods played from a
// thread of its own, the input taken from a sample list and the output recorded, no latency between
// them. It runs the block callback exactly as a back end does.
#pragma once
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "ZK/rts/rts.h"

class zk_loop_device : public ZK_Rts {
public:
    static inline ZK_Rts_Callback callback = nullptr;
    std::vector<int16_t> input;      // mono guitar, repeated to both input channels
    std::vector<int16_t> recorded;   // every output channel, interleaved, period after period
    int32_t outputChannels = 0;
    ZK_result failMode = ZK_OK;      // what mode answers instead of starting

    explicit zk_loop_device(const char* name) : ZK_Rts(name) {}
    ~zk_loop_device() override { stopThread(); }

    static ZK_result classInit(ZK_Rts_Callback cb) {
        callback = cb;
        ZK_Rts_instances.insert(&(new zk_loop_device("Loop"))->instanceLink);
        zk_loop_device* broken = new zk_loop_device("Broken");
        broken->failMode = ZK_ERROR_AUDIO_CANNOT_OPEN;
        ZK_Rts_instances.insert(&broken->instanceLink);
        return ZK_OK;
    }
    // Deletes every instance (tests run the program more than once).
    static void clearInstances() {
        while (ZK_Rts_instances.count > 0) delete ZK_Rts_instances.first()->as<ZK_Rts>();
    }

    ZK_result init() override {
        ZK_result r = ZK_Rts::init();
        if (r != ZK_OK) return r;
        appendMode(44100, 64, 16, 2);
        appendMode(48000, 100, 16, 4);
        appendChan(inputs, new Chan("Left", 0x1004, 64));
        appendChan(inputs, new Chan("Right", 0x1004, 64));
        return ZK_OK;
    }

    ZK_result mode(Mode* m) override {
        ZK_Rts::mode(m);
        if (failMode != ZK_OK) {
            current = nullptr;
            return failMode;
        }
        const uint32_t stride = static_cast<uint32_t>(2 * m->channels);
        for (Chan* c : inputs.owners<Chan>()) c->length = m->blockLength;
        static const char* const names[] = {"Left front", "Right front", "Left back", "Right back"};
        for (int32_t i = 0; i < m->channels; ++i) appendChan(outputs, new Chan(names[i], stride | 16 << 8, m->blockLength));
        outputChannels = m->channels;
        recorded.clear();
        recorded.reserve(input.size() / static_cast<size_t>(m->blockLength) * static_cast<size_t>(m->blockLength) *
                         static_cast<size_t>(m->channels));
        stopping = false;
        worker = std::thread([this, m] { run(m); });
        return ZK_OK;
    }

    ZK_result free() override {
        stopThread();
        return ZK_Rts::free();
    }

    // Periods played so far, and whether the input ran out.
    std::atomic<int> played{0};
    std::atomic<bool> finished{false};

private:
    void run(Mode* m) {
        const size_t n = static_cast<size_t>(m->blockLength);
        std::vector<int16_t> in(2 * n), out(n * static_cast<size_t>(m->channels));
        for (size_t at = 0; at + n <= input.size() && !stopping; at += n) {
            for (size_t i = 0; i < n; ++i) in[2 * i] = in[2 * i + 1] = input[at + i];
            std::fill(out.begin(), out.end(), int16_t{0x5A5A});
            int k = 0;
            for (Chan* c : inputs.owners<Chan>()) c->buffer = in.data() + k++;
            k = 0;
            for (Chan* c : outputs.owners<Chan>()) c->buffer = out.data() + k++;
            callback();
            recorded.insert(recorded.end(), out.begin(), out.end());
            played.fetch_add(1);
        }
        finished = true;
    }
    void stopThread() {
        stopping = true;
        if (worker.joinable()) worker.join();
    }
    std::thread worker;
    std::atomic<bool> stopping{false};
};
