// Generators: effects without an input that fill their output buffer with a signal. They always
// store their result and are driven by their output buffer.
#pragma once
#include <cstdint>

#include "ZK/engine/effect.h"

class ZK_Gener : public ZK_Effect {
public:
    // Starts the generated signal over. Called by code that holds the object; no command reaches it.
    virtual void restart();
    static const ZK_option options[];
};

// White noise from the process-wide pseudo-random generator of the standard library.
class ZK_Gener_White : public ZK_Gener {
public:
    ZK_Buffer* out = nullptr;

    // Audio thread.
    void process() override;
    void forget(const ZK_Object* gone) override { zk_forget(gone, out); }

    static ZK_value m_o(ZK_Gener_White* g, ZK_value v);
    static const ZK_option options[];
};

// An envelope that holds at 2^25 for "beg" seconds, then decays with time constant "time".
class ZK_Gener_Exp : public ZK_Gener {
public:
    ZK_Buffer* out = nullptr;
    float begin = 0;
    float time = 0;
    int32_t counter = 0;  // samples since the last restart

    // Audio thread.
    void process() override;
    void restart() override { counter = 0; }
    void forget(const ZK_Object* gone) override { zk_forget(gone, out); }

    static ZK_value m_beg(ZK_Gener_Exp* g, ZK_value v);
    static ZK_value m_time(ZK_Gener_Exp* g, ZK_value v);
    static ZK_value m_o(ZK_Gener_Exp* g, ZK_value v);
    static const ZK_option options[];
};
