// A sound pipe whose buffers and effects are made by commands and deleted in reverse order, with
// helpers to run a signal through it whole or split into several passes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"

class Rig {
public:
    // Buffers that follow the pipe get `block` samples of storage.
    explicit Rig(int32_t block) { ZK_cmd("ZK_Soundpipe -bl %i", &pipe, block); }
    ~Rig() {
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) ZK_cmd("%o -delete", *it);
        if (ZK_Soundpipe::current() == pipe) ZK_Soundpipe::setCurrent(nullptr);
        ZK_cmd("%o -delete", pipe);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // A buffer following the pipe, its first samples set.
    ZK_Buffer* buffer(const std::vector<int32_t>& samples = {}) {
        ZK_Buffer* b = nullptr;
        ZK_cmd("ZK_Buffer", &b);
        objects_.push_back(b);
        std::copy(samples.begin(), samples.end(), b->main);
        return b;
    }
    // A buffer of its own length.
    ZK_Buffer* fixed(int32_t length) {
        ZK_Buffer* b = nullptr;
        ZK_cmd("ZK_Buffer -l %i", &b, length);
        objects_.push_back(b);
        return b;
    }
    // An effect made by a command whose first argument receives it.
    template <class T = ZK_Effect, class... A>
    T* effect(const char* command, A... args) {
        ZK_Object* e = nullptr;
        EXPECT_EQ(ZK_cmd(command, &e, args...), ZK_OK) << command;
        objects_.push_back(e);
        return static_cast<T*>(static_cast<ZK_Effect*>(e));
    }

    // Takes an object made by a command elsewhere, to be deleted with the rest.
    template <class T>
    T* adopt(T* object) {
        objects_.push_back(object);
        return object;
    }

    // An object deleted by the test itself.
    void forget(ZK_Object* object) { objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end()); }

    void run(int passes = 1) {
        for (int i = 0; i < passes; ++i) pipe->process();
    }

    // Runs x through the pipe in passes of the given lengths (which must sum to x's size), copying
    // each part into `in` and collecting what `out` holds after the pass.
    std::vector<int32_t> stream(ZK_Buffer* in, ZK_Buffer* out, const std::vector<int32_t>& x, const std::vector<int32_t>& parts) {
        std::vector<int32_t> y;
        size_t at = 0;
        for (int32_t n : parts) {
            pipe->blockLength = n;
            std::copy(x.begin() + at, x.begin() + at + n, in->main);
            pipe->process();
            y.insert(y.end(), out->main, out->main + n);
            at += n;
        }
        return y;
    }

    ZK_Soundpipe* pipe = nullptr;

private:
    std::vector<ZK_Object*> objects_;
};
