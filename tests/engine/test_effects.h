// Small effects for exercising the pipe and the effect base without any real effect family.
#pragma once
#include <stdexcept>

#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"

// Combines the constant v into its output by its mode, through accessBuffer.
class ConstantWriter : public ZK_Effect {
public:
    ZK_Buffer* out = nullptr;
    int32_t v = 0;
    int processed = 0;
    int resets = 0;
    void process() override {
        ++processed;
        int32_t* o = accessBuffer(out);
        for (int32_t j = 0; j < out->samples(); ++j) o[j] = zk_combine(mode, o[j], v);
    }
    void reset() override { ++resets; }
};

// Copies in to out, steadily, through accessBuffer.
class Reader : public ZK_Effect {
public:
    ZK_Buffer* in = nullptr;
    ZK_Buffer* out = nullptr;
    void process() override {
        const int32_t* i = accessBuffer(in);
        int32_t* o = accessBuffer(out);
        for (int32_t j = 0; j < in->samples(); ++j) o[j] = i[j];
    }
};

// Fails in the middle of a pass, as an effect hitting a fault would.
class Faulty : public ZK_Effect {
public:
    bool fail = true;
    void process() override {
        if (fail) throw std::runtime_error("fault inside an effect");
    }
};
