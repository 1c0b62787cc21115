// ZK_Effect: the base of every signal-processing object. It gives an effect its place in the pipe's
// run order, a clock, an on/off switch with a one-block crossfade and the six combination modes.
#pragma once
#include <cstdint>
#include <type_traits>

#include "ZK/core/chain.h"
#include "ZK/core/fixed.h"
#include "ZK/core/object.h"
#include "ZK/engine/buffer.h"

class ZK_Soundpipe;

enum ZK_mode : int32_t { ZK_MODE_SET, ZK_MODE_ADD, ZK_MODE_SUB, ZK_MODE_STN, ZK_MODE_ADN, ZK_MODE_SBN };

// How a computed value v is combined into an output sample o; every mode wraps modulo 2^32.
inline int32_t zk_combine(int32_t mode, int32_t o, int32_t v) {
    switch (mode) {
        case ZK_MODE_ADD: return zk_add(o, v);
        case ZK_MODE_SUB: return zk_sub(o, v);
        case ZK_MODE_STN: return zk_neg(v);
        case ZK_MODE_ADN: return zk_neg(zk_add(o, v));
        case ZK_MODE_SBN: return zk_sub(v, o);
        default: return v;
    }
}

// The same, with the mode fixed at compile time, for the inner loops of effects.
template <int32_t M>
inline int32_t zk_combine_as(int32_t o, int32_t v) {
    return zk_combine(M, o, v);
}

// Calls f(std::integral_constant<int32_t, M>) with the effect's mode as a constant, so that inner
// loops are specialised per mode: zk_with_mode(mode, [&](auto m) { ... zk_combine_as<m()>(o, v) ... }).
template <class F>
inline void zk_with_mode(int32_t mode, F&& f) {
    switch (mode) {
        case ZK_MODE_ADD: f(std::integral_constant<int32_t, ZK_MODE_ADD>()); break;
        case ZK_MODE_SUB: f(std::integral_constant<int32_t, ZK_MODE_SUB>()); break;
        case ZK_MODE_STN: f(std::integral_constant<int32_t, ZK_MODE_STN>()); break;
        case ZK_MODE_ADN: f(std::integral_constant<int32_t, ZK_MODE_ADN>()); break;
        case ZK_MODE_SBN: f(std::integral_constant<int32_t, ZK_MODE_SBN>()); break;
        default: f(std::integral_constant<int32_t, ZK_MODE_SET>()); break;
    }
}

const char* zk_mode_name(int32_t mode);

class ZK_Effect : public ZK_Object {
public:
    ZK_Chain_Item link{this};
    bool ready = false;
    int32_t mode = ZK_MODE_SET;
    int32_t clock = 0;
    bool onCurrent = true;    // on during the last pass
    bool onRequested = true;  // set by option "on"
    ZK_Soundpipe* pipe = nullptr;

    ZK_Effect();
    ~ZK_Effect() override;

    virtual void process();
    virtual void prepare();
    virtual void update();
    virtual void reset();
    // Drops every reference the effect holds to an object being destroyed (a buffer, or an effect
    // it drives), so that no later pass or destructor follows it. Host main thread, no pass running.
    virtual void forget(const ZK_Object* gone);

    // 0 while steady, +1 while being switched on, -1 while being switched off (this pass).
    int32_t direction() const { return onRequested == onCurrent ? 0 : (onRequested ? 1 : -1); }

    // The array to read or write for buffer b in this pass: the main array while steady, the shadow
    // array while switching. Blends a pending crossfade into the main array first.
    int32_t* accessBuffer(ZK_Buffer* b);

    static ZK_value m_before(ZK_Effect* e, ZK_value v);
    static ZK_value m_mode(ZK_Effect* e, ZK_value v);
    static ZK_value m_clock(ZK_Effect* e, ZK_value v);
    static ZK_value m_on(ZK_Effect* e, ZK_value v);
    static ZK_value m_delete(ZK_Effect* e, ZK_value v);
    static const ZK_option options[];
};

// Clears each of the given references that names gone.
template <class... T>
inline void zk_forget(const ZK_Object* gone, T*&... fields) {
    ((fields && static_cast<const ZK_Object*>(fields) == gone ? void(fields = nullptr) : void()), ...);
}

// The effect of the list at the address, or null; the address itself is never followed.
ZK_Effect* zk_find_effect(const ZK_Chain& effects, const void* address);

// Tells the effect's pipe that the effect changed in a way that decides how its plan may run it (its
// wiring, mode or operation, or a switch completed), so that the plan is compiled again before the
// next pass. The thread that holds the engine.
void zk_effect_changed(ZK_Effect* e);

// One effect's turn in a pass: processed while on or being switched (prepared first while not ready),
// then its switch completed, with a reset when it went off. Audio thread.
inline void zk_run_effect(ZK_Effect* e) {
    if (e->onRequested || e->onCurrent) {
        if (!e->ready) e->prepare();
        if (e->ready) e->process();
    }
    if (e->onRequested != e->onCurrent) {
        if (!e->onRequested) e->reset();
        e->onCurrent = e->onRequested;
        zk_effect_changed(e);
    }
}

// Whether the effect is on in this pass and the last, so that it runs without a crossfade.
inline bool zk_effect_steady(const ZK_Effect* e) { return e->onRequested && e->onCurrent; }

// A buffer given to an option: the object when the value is a pointer, null for the value 0, and
// no change (false) for any other kind.
bool zk_get_buffer(const ZK_value& v, ZK_Buffer*& out);
