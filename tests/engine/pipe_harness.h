// A sound pipe for effect tests: buffers and effects made by commands, as the program makes them,
// and helpers to fill, run and read them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"

class PipeHarness : public ::testing::Test {
protected:
    // A pipe of the given block length, made current while the test builds its effects.
    void open(int32_t blockLength) {
        ASSERT_EQ(ZK_cmd("ZK_Soundpipe -bl %i", &pipe, blockLength), ZK_OK);
    }
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) ZK_cmd("%o -delete", *it);
        ZK_Soundpipe::setCurrent(nullptr);
        if (pipe) ZK_cmd("%o -delete", pipe);
    }
    // Deletes everything so that a table-driven test can build again.
    void restart() {
        TearDown();
        objects.clear();
        pipe = nullptr;
    }
    // A buffer of `capacity` samples whose length field is `length` (the rest are guard samples).
    ZK_Buffer* buffer(int32_t capacity, int32_t length) {
        ZK_Buffer* b = nullptr;
        ZK_cmd("ZK_Buffer -l %i", &b, capacity);
        b->length = length;
        objects.push_back(b);
        return b;
    }
    ZK_Buffer* buffer(int32_t capacity) { return buffer(capacity, capacity); }
    // Keeps an object made by a command so that TearDown deletes it (before the pipe).
    template <class T> T* keep(T* object) {
        objects.push_back(object);
        return object;
    }
    static void fill(ZK_Buffer* b, const std::vector<int32_t>& v) {
        for (size_t i = 0; i < v.size(); ++i) b->main[i] = v[i];
    }
    static void fill(ZK_Buffer* b, int32_t value) {
        for (int32_t i = 0; i < b->capacity; ++i) b->main[i] = value;
    }
    static std::vector<int32_t> read(const ZK_Buffer* b, int32_t from, int32_t count) {
        return std::vector<int32_t>(b->main + from, b->main + from + count);
    }
    static std::vector<int32_t> read(const ZK_Buffer* b) { return read(b, 0, b->capacity); }

    // A deterministic, full-scale test signal (a linear congruential sequence).
    static std::vector<int32_t> noise(size_t n, uint32_t seed, int shift = 0) {
        std::vector<int32_t> v(n);
        for (auto& x : v) {
            seed = seed * 1664525u + 1013904223u;
            x = static_cast<int32_t>(seed) >> shift;
        }
        return v;
    }

    ZK_Soundpipe* pipe = nullptr;
    std::vector<ZK_Object*> objects;
};
