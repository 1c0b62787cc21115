#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ZK/core/fixed.h"
#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/fourier.h"
#include "ZK/engine/noisegate.h"
#include "ZK/engine/soundpipe.h"

namespace {

constexpr int32_t kN = 64;  // block length: one 64-point spectrum (s = 5) per pass

// The gate as it is meant to be wired: the spectrum input is the windowed transform of the same
// signal the gate listens to. Built outside any pipe, so each pass runs exactly once.
struct GateRig {
    ZK_Buffer signal;
    ZK_Fourier_Transform* spectrum = nullptr;
    ZK_Fourier_Noisegate* gate = nullptr;
    ZK_Buffer *in = nullptr, *o1 = nullptr, *o2 = nullptr, *nf = nullptr;
    GateRig() {
        signal.setLength(kN);
        ZK_cmd("ZK_Fourier_Transform -i %o -s 5 -win sin -w", &spectrum, &signal, &in);
        ZK_cmd("ZK_Fourier_Noisegate -i %o -s %o -o1 -o2 -a 1 -w", &gate, in, &signal, &o1, &o2, &nf);
    }
    ~GateRig() {
        ZK_cmd("%o -delete", gate);
        ZK_cmd("%o -delete", spectrum);
    }
    // A steady signal: two partials whose periods divide the block, so every pass sees the same
    // spectrum.
    void pass() {
        for (int32_t j = 0; j < kN; ++j)
            signal.main[j] = zk_trunc_i32(3e7 * std::sin(2 * 3.141592653589793 * j / 16) + 1e7 * std::cos(2 * 3.141592653589793 * j / 8));
        spectrum->process();
        gate->process();
    }
    double magnitude(const ZK_Buffer* b, int32_t bin) const {
        return std::hypot(static_cast<double>(b->main[2 * bin]), static_cast<double>(b->main[2 * bin + 1]));
    }
};

TEST(Noisegate, SizesItsNetworkFromTheSpectrumInput) {
    GateRig r;
    EXPECT_EQ(r.nf->capacity, 33) << "one magnitude per bin 0 ... M/2";
    EXPECT_EQ(r.gate->gain()->capacity, 128);
    EXPECT_EQ(r.o1->capacity, 128);
    EXPECT_EQ(r.o2->capacity, 128);
    EXPECT_EQ(r.gate->delayed()->capacity, kN);
    for (int32_t j = 0; j < 64; ++j) {
        ASSERT_EQ(r.gate->gain()->main[2 * j], 2097151);
        ASSERT_EQ(r.gate->gain()->main[2 * j + 1], 0);
    }
}

TEST(Noisegate, FirstPassPassesTheSpectrumThrough) {
    GateRig r;
    r.pass();
    // O1 used the (empty) previous partitions; O2 the unit curve: the input, to rounding.
    for (int32_t j = 0; j < 128; ++j) EXPECT_EQ(r.o1->main[j], 0) << j;
    for (int32_t j = 0; j < 128; ++j) EXPECT_NEAR(r.o2->main[j], r.in->main[j], 64 + std::abs(r.in->main[j]) * 1e-5) << j;
}

// With learning on, each floor entry moves a tenth of the way toward the magnitude per pass; once
// the floor has reached the steady magnitude, the gain of those bins goes to zero.
TEST(Noisegate, LearnsASteadyFloorThenClosesThoseBins) {
    GateRig r;
    std::vector<int32_t> model(33, 0);
    for (int p = 0; p < 120; ++p) {
        r.pass();
        for (int32_t j = 0; j < 33; ++j) {
            const double mag = r.magnitude(r.in, j);
            model[static_cast<size_t>(j)] = zk_trunc_i32((mag - model[static_cast<size_t>(j)]) * 0.1 + model[static_cast<size_t>(j)]);
            ASSERT_EQ(r.nf->main[j], model[static_cast<size_t>(j)]) << "pass " << p << " bin " << j;
        }
    }
    const int32_t* g = r.gate->gain()->main;
    for (int32_t j : {4, 8}) {  // the two partials
        EXPECT_GT(r.magnitude(r.in, j), 1e6);
        EXPECT_LT(g[2 * j], 2097151 / 10000) << "bin " << j << " sits at its floor";
        EXPECT_EQ(g[2 * (64 - j)], g[2 * j]) << "mirror bin";
    }
    // Learning off freezes the floor.
    ZK_cmd("ZK_Fourier_Noisegate %o -a 0", r.gate);
    std::vector<int32_t> frozen(r.nf->main, r.nf->main + 33);
    r.pass();
    EXPECT_EQ(std::vector<int32_t>(r.nf->main, r.nf->main + 33), frozen);
}

// The second partition listens to the signal delayed by 513 samples, through the delay line's one
// tap (delay 512, amplitude and gain 1, each rounding toward minus infinity).
TEST(Noisegate, DelaysTheSignalBy513Samples) {
    GateRig r;
    ASSERT_NE(r.gate->delayLine(), nullptr);
    std::vector<int32_t> x, d;
    for (int p = 0; p < 12; ++p) {
        for (int32_t j = 0; j < kN; ++j) {
            r.signal.main[j] = (p * kN + j) * 1000 - 300000;
            x.push_back(r.signal.main[j]);
        }
        r.spectrum->process();
        r.gate->process();
        d.insert(d.end(), r.gate->delayed()->main, r.gate->delayed()->main + kN);
    }
    for (size_t t = 0; t < d.size(); ++t) {
        int32_t expected = 0;
        if (t >= 513) {
            const int64_t tap = (static_cast<int64_t>(x[t - 513]) * 2147483647) >> 31;
            expected = static_cast<int32_t>((tap * 8388607) >> 23);
        }
        ASSERT_EQ(d[t], expected) << t;
    }
}

// Made while a pipe is current, the internal objects join its run order right after the gate.
TEST(Noisegate, InternalObjectsJoinTheCurrentPipeAfterTheGate) {
    ZK_Soundpipe* pipe = nullptr;
    ZK_Fourier_Noisegate* gate = nullptr;
    ZK_cmd("ZK_Soundpipe -bl 64", &pipe);
    ZK_cmd("ZK_Fourier_Noisegate", &gate);
    std::vector<ZK_Effect*> order;
    for (ZK_Effect* e : pipe->effects.owners<ZK_Effect>()) order.push_back(e);
    ASSERT_EQ(order.size(), 7u) << "the gate, five transforms and the delay line";
    EXPECT_EQ(order[0], gate);
    EXPECT_EQ(order[6], gate->delayLine());
    ZK_cmd("%o -delete", gate);
    EXPECT_EQ(pipe->effects.count, 0);
    ZK_Soundpipe::setCurrent(nullptr);
    ZK_cmd("%o -delete", pipe);
}

// A gate that has not been given "i" has nothing sized to run with: its pass does nothing. Spectrum
// inputs whose size no transform can take are refused.
TEST(Noisegate, RefusesWhatItCannotRun) {
    ZK_Buffer sig, small, big;
    sig.setLength(kN);
    small.setLength(3);
    big.setLength(16384);
    ZK_Fourier_Noisegate* gate = nullptr;
    ZK_Buffer* in = nullptr;
    ZK_cmd("ZK_Fourier_Noisegate -s %o", &gate, &sig);
    gate->process();
    ZK_cmd("ZK_Fourier_Noisegate %o -i %o -i %o -i", gate, &small, &big, &in);
    EXPECT_EQ(in, nullptr);
    gate->process();
    ZK_cmd("%o -delete", gate);
}

}  // namespace
