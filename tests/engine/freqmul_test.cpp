#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ZK/core/fixed.h"
#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/freqmul.h"

namespace {

// An input and an output buffer of n samples and an effect between them, outside any pipe.
template <class E>
struct Rig {
    ZK_Buffer in, out;
    std::unique_ptr<E> e = std::make_unique<E>();
    Rig(int32_t n, int32_t clock, const char* k) {
        in.setLength(n);
        out.setLength(n);
        e->optionTable = E::options;  // addressed by "%o" as if a command had made it
        ZK_cmd((std::string("%o -clock %i -i %o -o %o -k ") + k).c_str(), e.get(), clock, &in, &out);
    }
    // Feeds x block by block; answers everything written.
    std::vector<int32_t> run(const std::vector<int32_t>& x) {
        std::vector<int32_t> y;
        const size_t n = static_cast<size_t>(in.capacity);
        for (size_t at = 0; at + n <= x.size(); at += n) {
            std::copy(x.begin() + static_cast<long>(at), x.begin() + static_cast<long>(at + n), in.main);
            e->process();
            y.insert(y.end(), out.main, out.main + n);
        }
        return y;
    }
};

std::vector<int32_t> noise(size_t n) {
    std::srand(3);
    std::vector<int32_t> x(n);
    for (int32_t& v : x) v = (std::rand() % 65536 - 32768) * 1024;
    return x;
}

TEST(Freqmul, FactorOneIsADelay) {
    struct Case {
        int32_t clock, n, delay;
    };
    // trunc(clock·0.02 + n) + 1, with 0.02 as a single-precision value (just below 0.02).
    const Case cases[] = {{1000, 16, 36}, {1000, 7, 27}, {44100, 64, 946}};
    for (const Case& c : cases) {
        Rig<ZK_Effect_Freqmul> r(c.n, c.clock, "1");
        std::vector<int32_t> x = noise(static_cast<size_t>(c.n) * 40);
        std::vector<int32_t> y = r.run(x);
        for (size_t t = static_cast<size_t>(c.delay); t < y.size(); ++t)
            ASSERT_EQ(y[t], x[t - static_cast<size_t>(c.delay)]) << "clock " << c.clock << " n " << c.n << " t " << t;
    }
}

TEST(Freqmul, FactorTwoHalvesASquareWavesPeriod) {
    Rig<ZK_Effect_Freqmul> r(64, 44100, "2");
    std::vector<int32_t> x(64 * 200);
    for (size_t t = 0; t < x.size(); ++t) x[t] = (t % 440) < 220 ? 100000 : -100000;
    std::vector<int32_t> y = r.run(x);
    for (size_t t = 6000; t + 220 < y.size(); ++t) {
        ASSERT_EQ(y[t], y[t + 220]) << t;
        ASSERT_NE(y[t], y[t + 110]) << t;
        ASSERT_NE(y[t], 0) << t;
    }
    int changes = 0, high = 0;
    for (size_t t = 6000; t < 6220; ++t) {
        changes += y[t] != y[t + 1];
        high += y[t] > 0;
    }
    EXPECT_EQ(changes, 2) << "one high and one low run per period";
    EXPECT_EQ(high, 110);
}

// Factors below 1 are refused, and so are those above 64, with which one crossing would copy its
// cycle for minutes.
TEST(Freqmul, FactorsOutsideOneTo64Refused) {
    ZK_Effect_Freqmul e;
    ZK_Effect_Nefreqmul ne;
    int32_t k = 0;
    struct Case {
        const char* value;
        int32_t answer;
    };
    const Case cases[] = {{"3.9", 3}, {"0", 3}, {"-2", 3}, {"1", 1}, {"0.5", 1}, {"64", 64}, {"65", 64}, {"2147483647", 64}};
    for (const Case& c : cases) {
        ZK_cmd((std::string("ZK_Effect_Freqmul %o -k ") + c.value + " -k").c_str(), &e, &k);
        EXPECT_EQ(k, c.answer) << c.value;
        ZK_cmd((std::string("ZK_Effect_Nefreqmul %o -k ") + c.value + " -k").c_str(), &ne, &k);
        EXPECT_EQ(k, c.answer) << c.value;
    }
}

// A cycle longer than the ring, or an output shorter than the input, stays inside memory: the
// samples after the output's length are never written.
TEST(Freqmul, LongCyclesAndShortOutputsStayInBounds) {
    for (const char* k : {"2", "5"}) {
        Rig<ZK_Effect_Freqmul> r(64, 44100, k);
        Rig<ZK_Effect_Nefreqmul> ne(64, 44100, k);
        for (ZK_Buffer* out : {&r.out, &ne.out}) {
            out->length = 40;
            for (int32_t j = 40; j < 64; ++j) out->main[j] = 0x5A5A5A5A;
        }
        std::vector<int32_t> x(64 * 700, -1000);
        for (size_t t = 40000; t < x.size(); ++t) x[t] = (t / 50) % 2 ? 1000 : -1000;
        r.run(x);
        ne.run(x);
        for (ZK_Buffer* out : {&r.out, &ne.out})
            for (int32_t j = 40; j < 64; ++j) EXPECT_EQ(out->main[j], 0x5A5A5A5A) << k;
    }
}

// The copies made at an accepted crossing: a reversed copy mirrored about the crossing and tilted,
// a verbatim copy, and (as the last copy when k - 2 is even) a blend from reversed to verbatim.
TEST(Nefreqmul, CopiesAtACrossing) {
    struct Case {
        const char* k;
        std::vector<int32_t> ring;  // ring[3 ...] after the input -5, -3, 4
    };
    const Case cases[] = {{"2", {4, 2, -1, 4}}, {"3", {4, 5, 0, 0, -5, -3, 4}}};
    for (const Case& c : cases) {
        Rig<ZK_Effect_Nefreqmul> r(3, 44100, c.k);
        r.run({-5, -3, 4});
        EXPECT_EQ(std::vector<int32_t>(r.e->ring + 3, r.e->ring + 3 + c.ring.size()), c.ring) << "k = " << c.k;
        EXPECT_EQ(r.e->m, 3 + static_cast<int32_t>(c.ring.size()) - 1);
        EXPECT_DOUBLE_EQ(r.e->slope, static_cast<double>((1 - 0.7L) * 7));
    }
}

TEST(Nefreqmul, FirstCrossingAfterResetAcceptedWhateverItsSlope) {
    Rig<ZK_Effect_Nefreqmul> r(101, 44100, "2");
    std::vector<int32_t> x(101, -1);
    x[100] = 0;  // a crossing of slope 1
    r.e->slope = 1e9;
    r.run(x);
    EXPECT_EQ(r.e->m, 0) << "slope far below the average and a cycle shorter than the latency: rejected";
    r.e->reset();
    EXPECT_EQ(r.e->slope, 0);
    r.run(x);
    EXPECT_NE(r.e->m, 0) << "after reset the first crossing is taken";
}

TEST(Nefreqmul, ModesSetAddOrNothing) {
    std::vector<int32_t> x = noise(64 * 60);
    Rig<ZK_Effect_Nefreqmul> ref(64, 8000, "2");
    std::vector<int32_t> set = ref.run(x);
    struct Case {
        const char* mode;
        int32_t base;  // what the output held before each pass
        bool writes, adds;
    };
    const Case cases[] = {{"add", 7, true, true}, {"sub", 7, false, false}, {"stn", 7, false, false},
                          {"adn", 7, false, false}, {"sbn", 7, false, false}};
    for (const Case& c : cases) {
        Rig<ZK_Effect_Nefreqmul> r(64, 8000, "2");
        ZK_cmd((std::string("ZK_Effect %o -mode ") + c.mode).c_str(), r.e.get());
        std::vector<int32_t> y;
        for (size_t at = 0; at < x.size(); at += 64) {
            std::copy(x.begin() + static_cast<long>(at), x.begin() + static_cast<long>(at + 64), r.in.main);
            std::fill(r.out.main, r.out.main + 64, c.base);
            r.e->process();
            y.insert(y.end(), r.out.main, r.out.main + 64);
        }
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_EQ(y[t], c.adds ? zk_add(set[t], c.base) : c.base) << c.mode << " " << t;
    }
}

TEST(Nefreqmul, Options) {
    ZK_Effect_Nefreqmul* e = nullptr;
    float rnd = 0, stab = 0;
    int32_t k = 0;
    ZK_cmd("ZK_Effect_Nefreqmul -rand -stab 0.5 -stab -k 0 -k", &e, &rnd, &stab, &k);
    EXPECT_FLOAT_EQ(rnd, 0.6f);
    EXPECT_FLOAT_EQ(stab, 0.5f);
    EXPECT_EQ(k, 2);
    ZK_cmd("%o -delete", e);
}

}  // namespace
