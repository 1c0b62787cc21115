// A fixture around Rig for the table-driven effect tests: each case opens a pipe, builds its effect
// by command and restarts; helpers fill and read whole arrays, guard samples included.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "rig.h"

class PipeHarness : public ::testing::Test {
protected:
    // A pipe of the given block length, made current while the test builds its effects.
    void open(int32_t blockLength) {
        rig = std::make_unique<Rig>(blockLength);
        pipe = rig->pipe;
    }
    void TearDown() override {
        rig.reset();
        pipe = nullptr;
    }
    // Deletes everything so that a table-driven test can build again.
    void restart() { TearDown(); }
    // A buffer of `capacity` samples whose length field is `length` (the rest are guard samples).
    ZK_Buffer* buffer(int32_t capacity, int32_t length) {
        ZK_Buffer* b = rig->fixed(capacity);
        b->length = length;
        return b;
    }
    ZK_Buffer* buffer(int32_t capacity) { return buffer(capacity, capacity); }
    // Keeps an object made by a command so that it is deleted before the pipe.
    template <class T> T* keep(T* object) { return rig->adopt(object); }

    static void fill(ZK_Buffer* b, const std::vector<int32_t>& v) { std::copy(v.begin(), v.end(), b->main); }
    static void fill(ZK_Buffer* b, int32_t value) { std::fill(b->main, b->main + b->capacity, value); }
    static std::vector<int32_t> read(const ZK_Buffer* b, int32_t from, int32_t count) {
        return std::vector<int32_t>(b->main + from, b->main + from + count);
    }
    static std::vector<int32_t> read(const ZK_Buffer* b) { return read(b, 0, b->capacity); }

    // A deterministic, full-scale test signal (a linear congruential sequence), shifted right.
    static std::vector<int32_t> noise(size_t n, uint32_t seed, int shift = 0) {
        std::vector<int32_t> v(n);
        for (auto& x : v) {
            seed = seed * 1664525u + 1013904223u;
            x = static_cast<int32_t>(seed) >> shift;
        }
        return v;
    }

    std::unique_ptr<Rig> rig;
    ZK_Soundpipe* pipe = nullptr;
};
