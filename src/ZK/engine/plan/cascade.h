// Cascades: runs of consecutive effects that each, at sample j, read only sample j of their inputs
// and write only sample j of their outputs, carrying a recursion from sample to sample (the filters,
// the amplitude detector). Whatever their buffers, running them sample by sample in one loop, each
// sample through the effects in their order, leaves every buffer and state as running them one after
// the other does: no effect reads a sample another writes at a later index. In one loop the
// processor overlaps their recursions' latencies, which one after the other it waits out in turn.
//
// A cascade is a list of stages, one per effect: each names its effect class, the settings it
// assumes (fits), the samples the effect's own pass covers, and the step at sample j. The kernel
// runs only while every effect fits, is on and not switching, and all cover the same samples;
// otherwise the effects run on their own. The steps are forced inline: a call per stage and sample
// would put the states in memory, on the recursions' paths.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ZK/engine/ampdet.h"
#include "ZK/engine/arith.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect_options.h"
#include "ZK/engine/filters.h"
#include "ZK/engine/plan/plan.h"

// The detector without a rectified output, its envelope stored (mode "set"). Equal attack and
// release take the step's fast form (zk_envelope_step) while it applies; the test that it does is
// predicted, and stays off the envelope's own path from sample to sample.
struct zk_envelope_stage {
    using Effect = ZK_Effect_Ampdet;
    static bool fits(const Effect* d) { return d->input && d->output && !d->rectified && d->mode == ZK_MODE_SET; }
    static int32_t samples(const Effect* d) { return std::min(d->input->samples(), zk_room(d->output)); }

    explicit zk_envelope_stage(Effect* d)
        : in(d->accessBuffer(d->input)), out(d->accessBuffer(d->output)), k1(d->k1), k2(d->k2), fast(d->k1),
          equal(d->k1 == d->k2 && d->k1 >= 0), e(d->envelope) {}
    [[gnu::always_inline]] void step(int32_t j) {
        const int32_t x = in[j];
        if (equal && x != INT32_MIN && e >= 0) [[likely]]
            e = fast(e, x < 0 ? -x : x);
        else
            e = zk_envelope_rule(static_cast<int32_t>(e), zk_magnitude(x), k1, k2);
        out[j] = static_cast<int32_t>(e);
    }
    void keep(Effect* d) const { d->envelope = static_cast<int32_t>(e); }

    const int32_t* in;
    int32_t* out;
    int32_t k1, k2;
    zk_envelope_step fast;
    bool equal;
    int64_t e;
};

// The band-pass in mode M.
template <int32_t M>
struct zk_band_stage {
    using Effect = ZK_Effect_Bapass;
    static bool fits(const Effect* b) { return b->input && b->output && b->mode == M; }
    static int32_t samples(const Effect* b) {
        return std::min({b->input->samples(), zk_room(b->output), ZK_Effect_Bapass::kMaxPass});
    }

    explicit zk_band_stage(Effect* b)
        : in(b->accessBuffer(b->input)), out(b->accessBuffer(b->output)), c(zk_bandpass_prepared(b->k0, b->k1, b->k2)),
          h(b->history()) {}
    [[gnu::always_inline]] void step(int32_t j) { out[j] = zk_combine_as<M>(out[j], h.step(c, in[j])); }
    void keep(Effect* b) const { b->keep(h); }

    const int32_t* in;
    int32_t* out;
    zk_bandpass_recursion c;
    zk_bandpass_history h;
};

// The one-pole filters: the low-pass in mode M, or (High) the high-pass, which has no mode.
template <bool High, int32_t M = ZK_MODE_SET>
struct zk_onepole_stage {
    using Effect = std::conditional_t<High, ZK_Effect_Hipass, ZK_Effect_Lopass>;
    static bool fits(const Effect* f) { return f->input && f->output && (High || f->mode == M); }
    static int32_t samples(const Effect* f) { return std::min(f->input->samples(), zk_room(f->output)); }

    explicit zk_onepole_stage(Effect* f) : in(f->accessBuffer(f->input)), out(f->accessBuffer(f->output)), k(f->k), s(f->s) {}
    [[gnu::always_inline]] void step(int32_t j) {
        const int32_t x = in[j];
        s = zk_onepole_step(s, x, k);
        out[j] = High ? zk_sub(x, s) : zk_combine_as<M>(out[j], s);
    }
    void keep(Effect* f) const { f->s = s; }

    const int32_t* in;
    int32_t* out;
    uint32_t k;
    int32_t s;
};
using zk_low_stage = zk_onepole_stage<false>;
using zk_high_stage = zk_onepole_stage<true>;

// Copy without strides in mode M (in place in mode "set" it changes nothing, as its pass does not).
template <int32_t M>
struct zk_copy_stage {
    using Effect = ZK_Effect_Copy;
    static bool fits(const Effect* c) {
        return c->input && c->output && c->inputStride == 1 && c->outputStride == 1 && c->mode == M;
    }
    static int32_t samples(const Effect* c) { return std::min(c->input->samples(), zk_room(c->output)); }

    explicit zk_copy_stage(Effect* c) : in(c->accessBuffer(c->input)), out(c->accessBuffer(c->output)) {}
    [[gnu::always_inline]] void step(int32_t j) { out[j] = zk_combine_as<M>(out[j], in[j]); }
    void keep(Effect*) const {}

    const int32_t* in;
    int32_t* out;
};

template <class... Stage>
struct zk_cascade {
    static constexpr int32_t kCount = sizeof...(Stage);

    static int32_t match(ZK_Effect* const* effects, int32_t available) {
        if (available < kCount) return 0;
        return classes_fit(effects, std::index_sequence_for<Stage...>()) ? kCount : 0;
    }
    static bool run(ZK_Effect* const* effects, int32_t, zk_simd) { return run_all(effects, std::index_sequence_for<Stage...>()); }

private:
    template <size_t... I>
    static bool classes_fit(ZK_Effect* const* effects, std::index_sequence<I...>) {
        return ((dynamic_cast<typename Stage::Effect*>(effects[I]) &&
                 settings_fit<Stage>(static_cast<typename Stage::Effect*>(effects[I]))) &&
                ...);
    }
    template <class S>
    static bool settings_fit(typename S::Effect* e) {
        return S::fits(e) && zk_effect_steady(e);
    }
    // Its own preparation marks an effect ready; nothing else in these effects depends on it.
    static bool prepared(ZK_Effect* e) {
        if (!e->ready) e->prepare();
        return e->ready;
    }

    template <size_t... I>
    static bool run_all(ZK_Effect* const* effects, std::index_sequence<I...>) {
        const std::tuple<typename Stage::Effect*...> fx{static_cast<typename Stage::Effect*>(effects[I])...};
        if (!(settings_fit<Stage>(std::get<I>(fx)) && ...)) return false;
        const int32_t n = std::tuple_element_t<0, std::tuple<Stage...>>::samples(std::get<0>(fx));
        if (!((Stage::samples(std::get<I>(fx)) == n) && ...)) return false;
        if (!(prepared(effects[I]) && ...)) return false;
        // Each stage takes its arrays in the effects' order (the first access blends a crossfade left
        // pending), and its state.
        std::tuple<Stage...> stages{Stage(std::get<I>(fx))...};
        for (int32_t j = 0; j < n; ++j) (std::get<I>(stages).step(j), ...);
        (std::get<I>(stages).keep(std::get<I>(fx)), ...);
        return true;
    }
};
