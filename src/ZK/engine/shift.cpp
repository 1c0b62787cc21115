/*
 * Changes pitch by reading a ring of recent input at a delay that drifts by the step for each
 * sample. A pass goes through sweep(), which stores one input sample, moves the phase and hands
 * the matching gains to the lambda of the process() that called it. That lambda reads the write
 * index and phase as members, so sweep() must update both before calling it. The precise variant
 * also feeds its output into a second ring, which shares the write index.
 */
#include "ZK/engine/shift.h"

#include <algorithm>
#include <cmath>

#include "ZK/core/fixed.h"
#include "ZK/core/zk_math.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect_options.h"
#include "ZK/engine/sine_loops.h"

namespace {

constexpr uint32_t kRingMask = ZK_Effect_Shifter::kRing - 1;
constexpr long double kPi = 3.14159265358979323846264338327950288L;

// A tap at delay a (1/16384 sample) lies between the samples written k and k + 1 samples ago.
struct Tap {
    uint32_t i0, i1;
    int32_t f;
};
// Indexes wrap within the ring whatever the delay, so no phase or step can reach outside it.
inline Tap locate(int32_t w, int64_t a) {
    // For example, a = 40000 gives k = 2 and f = 7232, so the older sample weighs 7232/16384 and
    // the newer 9152/16384.
    const int64_t k = a / 16384;
    const uint32_t base = static_cast<uint32_t>(w) + static_cast<uint32_t>(static_cast<uint64_t>(k));
    return {base & kRingMask, (base + 1u) & kRingMask, static_cast<int32_t>(a - 16384 * k)};
}

inline int32_t read_precise(const int32_t* ring, int32_t w, int64_t a) {
    const Tap t = locate(w, a);
    const int64_t sum = static_cast<int64_t>(ring[t.i1]) * t.f + static_cast<int64_t>(ring[t.i0]) * (16384 - t.f);
    return zk_low32(sum >> 14);
}

inline int32_t read_coarse(const int32_t* ring, int32_t w, int64_t a) {
    const Tap t = locate(w, a);
    // Shifting the samples down before multiplying keeps each product within 32 bits, at the cost
    // of their low 14 bits.
    return zk_add(zk_mul32(ring[t.i1] >> 14, t.f), zk_mul32(ring[t.i0] >> 14, 16384 - t.f));
}

// Step 2 of a sample: phi moves by s and comes back into [0, N) once from either side.
inline int32_t next_phase(int32_t phase, int32_t step, int32_t N) {
    phase = zk_add(phase, step);
    if (phase < 0) return zk_add(phase, N);
    // Only one window is taken off: with N = 8388608, phase 8388000 and step 1000 give 392, but a
    // larger excess takes several samples to work off.
    if (static_cast<uint32_t>(phase) >= static_cast<uint32_t>(N)) return zk_sub(phase, N);
    return phase;
}


}  // namespace

ZK_Effect_Shifter::ZK_Effect_Shifter() : inRing_(new int32_t[kRing]()), outRing_(new int32_t[kRing]()) {}

void ZK_Effect_Shifter::update() {
    const long double n = static_cast<long double>(clock) * 8388608.0L / 48000.0L;
    // A clock of 48000 gives 8388608, which is 512 samples. The upper limit is tested before the
    // conversion, so a huge clock never reaches it.
    window = n > kMaxWindow ? kMaxWindow : std::max(1, zk_trunc_i32(n));
}

void ZK_Effect_Shifter::reset() {
    std::fill(inRing_.get(), inRing_.get() + kRing, 0);
    std::fill(outRing_.get(), outRing_.get() + kRing, 0);
}

std::array<double, 2> ZK_Effect_Shifter::angles(int32_t phase, int32_t N) {
    const long double twoN = 2.0L * N;
    // For a phase in [0, N) the angles lie a quarter turn apart, so the squared sines add up to
    // one. At phase 0 the gains are 0 and 1, at N/2 both are one half. The first tap is thus
    // silent when its delay jumps at a wrap, and the second takes over at the delay the first has
    // left.
    return {static_cast<double>(static_cast<long double>(phase) * kPi / twoN),
            static_cast<double>((static_cast<long double>(phase) + N) * kPi / twoN)};
}

// Each sine squared in extended precision.
inline ZK_Effect_Shifter::Gains ZK_Effect_Shifter::gains_of(double sine1, double sine2) {
    Gains g;
    g.g1 = static_cast<long double>(sine1) * sine1;
    g.g2 = static_cast<long double>(sine2) * sine2;
    // Dividing by the larger gain keeps the divisor near one half or above, so r stays within [0,
    // 1] and q at about 2 or less.
    if (g.g1 < g.g2) {
        g.r = g.g1 / g.g2;
        g.q = 1.0L / g.g2;
    } else {
        g.r = g.g2 / g.g1;
        g.q = 1.0L / g.g1;
    }
    return g;
}

template <class Sample>
void ZK_Effect_Shifter::sweep(const int32_t* in, int32_t n, Sample sample) {
    const int32_t N = window;
    int32_t* ring = inRing_.get();
    auto take = [&](int32_t x) {
        // The index moves down, so a sample k passes old is found at write + k; from 0 it wraps to
        // 8191.
        write = static_cast<int32_t>((static_cast<uint32_t>(write) - 1u) & kRingMask);
        ring[write] = x;
    };
    // A phase that the step leaves where it is (s = 0, or a multiple of N) stands for the whole pass.
    if (next_phase(phase, step, N) == phase) {
        // The initial window of 0 matches no window that update() sets, so the first still pass
        // works the gains out.
        if (stillPhase_ != phase || stillWindow_ != N) {
            const std::array<double, 2> a = angles(phase, N);
            still_ = gains_of(zk_sin(a[0]), zk_sin(a[1]));
            stillPhase_ = phase;
            stillWindow_ = N;
        }
        for (int32_t i = 0; i < n; ++i) {
            take(in[i]);
            sample(i, still_);
        }
        return;
    }
    const zk_sine_loop sines = zk_sine_loop_at(zk_simd_level());
    int32_t phases[kChunk];
    double angle[2 * kChunk], sine[2 * kChunk];
    for (int32_t at = 0; at < n; at += kChunk) {
        const int32_t m = std::min(kChunk, n - at);
        // Phases run ahead in a local copy, because the member must match the sample being formed
        // when the lambda reads it.
        for (int32_t j = 0, p = phase; j < m; ++j) {
            p = phases[j] = next_phase(p, step, N);
            const std::array<double, 2> a = angles(p, N);
            angle[2 * j] = a[0];
            angle[2 * j + 1] = a[1];
        }
        sines(angle, sine, 2 * m);
        for (int32_t j = 0; j < m; ++j) {
            // Input is read before the output of the same index is written, so both may be one
            // buffer.
            take(in[at + j]);
            phase = phases[j];
            sample(at + j, gains_of(sine[2 * j], sine[2 * j + 1]));
        }
    }
}

void ZK_Effect_Nshift::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!in || !out) return;
    const int32_t n = std::min(input->samples(), output->samples());
    const int32_t N = window;
    const int32_t* ring = inRing_.get();
    sweep(in, n, [&](int32_t i, const Gains& g) {
        const int32_t t1 = read_coarse(ring, write, phase);
        const int32_t t2 = read_coarse(ring, write, static_cast<int64_t>(phase) + N);
        out[i] = zk_trunc_i32(t1 * g.g1 + t2 * g.g2);
    });
}

void ZK_Effect_Shift::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!in || !out) return;
    const int32_t n = std::min(input->samples(), output->samples());
    const int32_t N = window;
    // The echo's delay: the window corrected for the pitch ratio.
    // A step of 16384 (ratio 0) makes it infinite: the truncation's answer for that, without dividing.
    const long double ratio = 1.0L - static_cast<long double>(step) / 16384.0L;
    // A step of -16384 gives ratio 2 and half a window of delay; 8192 gives ratio 0.5 and two
    // windows.
    const int32_t d = ratio == 0 ? INT32_MIN : zk_trunc_i32(static_cast<long double>(N) / ratio);
    const int32_t* ring = inRing_.get();
    int32_t* echo = outRing_.get();
    sweep(in, n, [&](int32_t i, const Gains& g) {
        const int32_t t1 = read_precise(ring, write, phase);
        const int32_t t2 = read_precise(ring, write, static_cast<int64_t>(phase) + N);
        long double y = t1 * g.g1 + t2 * g.g2;
        const int32_t b = read_precise(echo, write, d);
        // Scaling by q leaves the louder tap at full weight plus the quieter one times r; the
        // earlier output, weighted by r, is subtracted against that remainder.
        y = g.q * y - b * g.r;
        // The echo was read before this store, since a delay can land on the slot being
        // overwritten.
        echo[write] = out[i] = zk_trunc_i32(y);
    });
}

ZK_value ZK_Effect_Shifter::m_i(ZK_Effect_Shifter* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }

ZK_value ZK_Effect_Shifter::m_o(ZK_Effect_Shifter* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }

ZK_value ZK_Effect_Shifter::m_s(ZK_Effect_Shifter* e, ZK_value v) {
    zk_get_int(v, e->step);
    return ZK_value::integer(e->step);
}

ZK_value ZK_Effect_Shifter::m_p(ZK_Effect_Shifter* e, ZK_value v) {
    // Nothing here confines the phase to the window; next_phase() brings it back by one window a
    // sample.
    zk_get_int(v, e->phase);
    return ZK_value::integer(e->phase);
}

#define ZK_SHIFTER_OPTIONS(C)                    \
    ZK_TABLE_FACTORY(C),                         \
    ZK_TABLE_OPTION(ZK_Effect_Shifter, i),       \
    ZK_TABLE_OPTION(ZK_Effect_Shifter, o),       \
    ZK_TABLE_OPTION(ZK_Effect_Shifter, s),       \
    ZK_TABLE_OPTION(ZK_Effect_Shifter, p),       \
    ZK_TABLE_BASE(ZK_Effect::options)

const ZK_option ZK_Effect_Nshift::options[] = {ZK_SHIFTER_OPTIONS(ZK_Effect_Nshift)};
const ZK_option ZK_Effect_Shift::options[] = {ZK_SHIFTER_OPTIONS(ZK_Effect_Shift)};
