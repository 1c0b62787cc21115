/*
 * Stores each input block in a ring at w, then fills the output by stepping through the ring k
 * entries at a time from a point behind r. At an accepted rising zero crossing, k - 1 copies of
 * the finished cycle go in before the new sample, so over whole cycles w advances k entries per
 * input sample, just as r does. w, r, m and p carry over between calls, so blocks must arrive in
 * order. The second effect screens crossings with accepts() and shapes its copies in copyCycles().
 */
#include "ZK/engine/freqmul.h"
#include "ZK/engine/effect_options.h"

#include <algorithm>
#include <cstring>

#include "ZK/core/fixed.h"
#include "ZK/engine/buffer.h"

namespace {

constexpr float kLatency = 0.02f;  // seconds between writing a cycle and reading it back

// The samples both buffers hold: the input drives, the output must take what is read.
int32_t block_of(const ZK_Buffer* in, const ZK_Buffer* out) { return std::min(in->samples(), out->samples()); }

// Ring indices run modulo the ring size; unsigned sums wrap as the indices do.
template <int32_t R>
inline int32_t ring_at(int64_t i) {
    // The mask equals a modulo only because R is a power of two; it also wraps negative sums, so
    // -1 becomes 16383 in a ring of 16384.
    return static_cast<int32_t>(static_cast<uint64_t>(i) & (R - 1));
}

// "k": an integer or a real truncated toward zero; factors below 1 are refused, and so are factors
// above kMaxFactor, with which one crossing would copy its cycle for minutes.
bool set_factor(const ZK_value& v, int32_t& k) {
    int32_t f;
    // The value lands in a local first, so a refused one leaves the factor in use untouched.
    if (v.kind < ZK_KIND_INT || !zk_get_int(v, f) || f < 1 || f > ZK_Effect_Multiplier::kMaxFactor) return false;
    k = f;
    return true;
}

}  // namespace

ZK_value ZK_Effect_Multiplier::m_i(ZK_Effect_Multiplier* e, ZK_value v) { return zk_buffer_option(e, e->in, v); }

ZK_value ZK_Effect_Multiplier::m_o(ZK_Effect_Multiplier* e, ZK_value v) { return zk_buffer_option(e, e->out, v); }

ZK_value ZK_Effect_Multiplier::m_k(ZK_Effect_Multiplier* e, ZK_value v) {
    set_factor(v, e->k);
    return ZK_value::integer(e->k);
}

void ZK_Effect_Freqmul::process() {
    if (!in || !out) return;
    const int32_t n = block_of(in, out);
    const int32_t* x = in->main;
    constexpr int32_t R = kRing;
    for (int32_t j = 0; j < n; ++j) {
        // Between samples w rests on the last entry written; after this step it is one past the
        // finished cycle, which the length below relies on.
        w = ring_at<R>(int64_t{w} + 1);
        if (p < 0 && x[j] >= 0) {
            const int32_t e = w;
            const int32_t length = ring_at<R>(int64_t{e} - m);
            for (int32_t c = 1; c < k; ++c)
                for (int32_t a = 0; a < length; ++a) {
                    ring[w] = ring[ring_at<R>(int64_t{m} + a)];
                    w = ring_at<R>(int64_t{w} + 1);
                }
            // The new cycle starts after the copies, at the entry x[j] is about to fill.
            m = w;
        }
        ring[w] = x[j];
        p = x[j];
    }
    // r still stands where this block began, hence the n * k on top of the latency. With a clock
    // of 44100, n = 256 and k = 2 the delay is 1393, as 0.02f lies just under 0.02, and the last
    // read falls 883 entries behind r.
    const int64_t delay = zk_trunc_i64(static_cast<long double>(clock) * kLatency + static_cast<long double>(n) * k);
    int32_t idx = ring_at<R>(int64_t{r} - delay);
    int32_t* o = out->main;
    for (int32_t j = 0; j < n; ++j) {
        o[j] = ring[idx];
        idx = ring_at<R>(int64_t{idx} + k);
    }
    r = ring_at<R>(int64_t{r} + int64_t{n} * k);
}

const ZK_option ZK_Effect_Freqmul::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Freqmul),
    ZK_TABLE_OPTION(ZK_Effect_Multiplier, i),
    ZK_TABLE_OPTION(ZK_Effect_Multiplier, o),
    ZK_TABLE_OPTION(ZK_Effect_Multiplier, k),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// A rising zero crossing is taken while no slope is known yet, when its slope is close enough to
// the recent ones, or when the current cycle has outgrown the latency.
bool ZK_Effect_Nefreqmul::accepts(int32_t x) const {
    if (!(p < 0 && x >= 0)) return false;
    // This also keeps a zero slope out of the division below.
    if (slope <= 0.1) return true;
    const long double g = zk_sub(x, p);
    const long double ratio = g / slope;
    // With slope 1000 and rand 0.6, rises from 600 to 1000 pass. A steeper one is refused too,
    // until the cycle reaches 882 samples at a clock of 44100.
    if (rand <= ratio && ratio <= 1) return true;
    return ring_at<kRing>(int64_t{w} - m) > static_cast<long double>(clock) * kLatency;
}

void ZK_Effect_Nefreqmul::copyCycles(int32_t x) {
    constexpr int32_t R = kRing;
    const int32_t e = w;
    const int32_t length = ring_at<R>(int64_t{e} - m);
    const int32_t sum = zk_add(x, p);  // the crossing's two samples, about which copies mirror
    const long double L = length;
    // Even copies are mirrored and odd ones verbatim. The blend applies only when the last copy is
    // even: k = 4 gives mirrored, verbatim, blended, while k = 3 ends on a verbatim copy.
    for (int32_t c = 0; c <= k - 2; ++c) {
        int32_t a = m;
        int32_t b = ring_at<R>(int64_t{e} - 1);
        for (int32_t i = 0; i < length; ++i) {
            const int32_t mv = ring[a];
            // Reading backward from p makes the first mirrored value x itself: with p = -300 and x
            // = 500, sum is 200 and t is 500.
            const long double t = zk_sub(sum, ring[b]);
            int32_t v;
            if (c % 2 == 1)
                v = mv;
            else if (c == k - 2)
                v = zk_trunc_i32((static_cast<long double>(i) * mv + (L - i) * t) / L);
            else
                v = zk_trunc_i32(t - static_cast<long double>(sum) * i / L);
            ring[w] = v;
            w = ring_at<R>(int64_t{w} + 1);
            a = ring_at<R>(int64_t{a} + 1);
            b = ring_at<R>(int64_t{b} - 1);
        }
    }
    m = w;
    const long double g = zk_sub(x, p);
    // The higher stab is, the slower the average moves: from 0, a rise of 1000 with stab 0.7 gives
    // 300.
    slope = static_cast<double>((1 - static_cast<long double>(stab)) * g + static_cast<long double>(stab) * slope);
}

void ZK_Effect_Nefreqmul::process() {
    if (!in || !out) return;
    const int32_t n = block_of(in, out);
    const int32_t* x = in->main;
    constexpr int32_t R = kRing;
    for (int32_t j = 0; j < n; ++j) {
        w = ring_at<R>(int64_t{w} + 1);
        if (accepts(x[j])) copyCycles(x[j]);
        ring[w] = x[j];
        p = x[j];
    }
    // The latency is scaled by k because a cycle takes up k times its length in the ring once its
    // copies are in.
    const int64_t delay = zk_trunc_i64(static_cast<long double>(clock) * kLatency * k);
    int32_t idx = ring_at<R>(int64_t{r} - delay);
    int32_t* o = out->main;
    // Modes other than these two leave the output as it was, yet r still advances below to keep
    // pace with w.
    if (mode == ZK_MODE_SET)
        for (int32_t j = 0; j < n; ++j, idx = ring_at<R>(int64_t{idx} + k)) o[j] = ring[idx];
    else if (mode == ZK_MODE_ADD)
        for (int32_t j = 0; j < n; ++j, idx = ring_at<R>(int64_t{idx} + k)) o[j] = zk_add(o[j], ring[idx]);
    r = ring_at<R>(int64_t{r} + int64_t{n} * k);
}

// The indices stay, so the distance between writing and reading survives; the zero slope lets the
// next rising crossing through whatever its steepness.
void ZK_Effect_Nefreqmul::reset() {
    std::memset(ring, 0, sizeof ring);
    slope = 0;
}

ZK_value ZK_Effect_Nefreqmul::m_rand(ZK_Effect_Nefreqmul* e, ZK_value v) {
    zk_get_double(v, e->rand);
    return ZK_value::real(static_cast<float>(e->rand));
}

ZK_value ZK_Effect_Nefreqmul::m_stab(ZK_Effect_Nefreqmul* e, ZK_value v) {
    zk_get_double(v, e->stab);
    return ZK_value::real(static_cast<float>(e->stab));
}

const ZK_option ZK_Effect_Nefreqmul::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Nefreqmul),
    ZK_TABLE_OPTION(ZK_Effect_Multiplier, i),
    ZK_TABLE_OPTION(ZK_Effect_Multiplier, o),
    ZK_TABLE_OPTION(ZK_Effect_Multiplier, k),
    ZK_TABLE_OPTION(ZK_Effect_Nefreqmul, rand),
    ZK_TABLE_OPTION(ZK_Effect_Nefreqmul, stab),
    ZK_TABLE_BASE(ZK_Effect::options),
};
