// The soft clipper: knee, asymmetry and the drifting bias, against the worked examples and a model.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ZK/engine/dist.h"
#include "ZK/engine/dist_asymmetric.h"
#include "ZK/engine/dist_shape.h"
#include "pipe_harness.h"

namespace {

// The shaper written out plainly in 64-bit arithmetic, wrapping where the engine wraps.
struct DistModel {
    int64_t L, H, Kb, A, b = 0;
    static int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
    int32_t operator()(int32_t x) {
        int64_t u = wrap((x >> 1) - b) >> 1;
        int64_t lower = (A & 1) ? std::max<int64_t>(wrap(-L - H), std::min<int64_t>(b, L)) : wrap(-L);
        int64_t c = std::max(std::min(u, L), lower);
        int64_t e = wrap(u - c);
        int64_t W = wrap(2 * H);
        if ((A & 1) && e <= 0) W = W >> 3;
        int64_t den = W + (e < 0 ? -e : e);
        int64_t y = wrap(c + (den ? W * e / den : 0));
        b = wrap(b + ((wrap(u - y) * Kb) >> 32));
        return wrap(4 * y);
    }
};

class Dist : public PipeHarness {
protected:
    void build(int32_t n, const char* options = "") {
        open(n);
        in = buffer(n);
        out = buffer(n + 4, n);  // four guard samples
        std::string command = std::string("ZK_Effect_Dist -i %o -o %o") + options;
        ASSERT_EQ(ZK_cmd(command.c_str(), &dist, in, out), ZK_OK);
        keep(dist);
    }
    ZK_Buffer *in = nullptr, *out = nullptr;
    ZK_Effect_Dist* dist = nullptr;
};

TEST_F(Dist, WorkedExamplesFromRest) {
    struct Case {
        const char* options;
        int32_t x, expected;
    } cases[] = {
        {"", 4000, 4000},                            // inside the linear region, unchanged
        {"", 2147483647, 66584572},                  // deep into the knee
        {" -s 0", 2147483647, 67108864},             // no knee: hard clip at 4D
        {" -s 0", -2147483647 - 1, -67108864},
        {" -l 1", -4000, -3996},                     // the narrow lower knee, clipping at the bias 0
        {" -d 0.5", 400000000, 400000000},           // a higher ceiling keeps a large sample linear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " x=" + std::to_string(c.x));
        build(1, c.options);
        in->main[0] = c.x;
        pipe->process();
        EXPECT_EQ(out->main[0], c.expected);
        restart();
    }
}

TEST_F(Dist, BiasStaysPutInsideTheLinearRegion) {
    build(1);
    in->main[0] = 4000;
    pipe->process();
    EXPECT_EQ(dist->bias, 0);
    in->main[0] = 2147483647;
    pipe->process();
    // b := floor((536870911 - 16646143) * 67108864 / 2^32), the initial Kb
    EXPECT_EQ(dist->bias, 8128512);
}

TEST_F(Dist, OptionsAnswerTheirStoredValues) {
    build(1);
    float d = 0, s = 0, k = 0;
    int32_t l = 0;
    ZK_cmd("ZK_Effect_Dist %o -d 0.5 -d -s 0.25 -s -k 0.5 -k -l 3 -l", dist, &d, &s, &k, &l);
    EXPECT_EQ(d, 0.5f);
    EXPECT_EQ(s, 0.25f);
    EXPECT_EQ(k, 0.5f);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(dist->ceiling, 268435456);
    EXPECT_EQ(dist->linear, 201326592);   // trunc(D * 0.75)
    EXPECT_EQ(dist->halfKnee, 33554432);
    EXPECT_EQ(dist->biasCoef, 67108864) << "Kb waits for a clock";
    ZK_cmd("ZK_Effect %o -clock 48000", dist);
    EXPECT_EQ(dist->biasCoef, 1073741823);  // trunc(0.5 * 2147483647)
    ZK_cmd("ZK_Effect_Dist %o -k 0", dist);
    EXPECT_EQ(dist->biasCoef, 0);
}

TEST_F(Dist, MatchesModelWholeAndSplitWithBias) {
    const std::vector<int32_t> x = noise(512, 7);
    for (const char* options : {" -s 0.3", " -s 0.7 -l 1", " -s 0 -l 1", " -d 0.1 -s 1", " -k 0 -clock 44100 -s 0.4", " -k 0 -clock 1 -l 1"}) {
        SCOPED_TRACE(options);
        DistModel model{0, 0, 0, 0};
        std::vector<int32_t> whole(x.size()), split;
        {
            build(512, options);
            model.L = dist->linear, model.H = dist->halfKnee, model.A = dist->asymmetry, model.Kb = dist->biasCoef;
            fill(in, x);
            pipe->process();
            whole = read(out, 0, 512);
            EXPECT_EQ(read(out, 512, 4), std::vector<int32_t>(4, 0)) << "guard samples";
            restart();
        }
        {
            build(256, options);
            for (int half = 0; half < 2; ++half) {
                fill(in, std::vector<int32_t>(x.begin() + 256 * half, x.begin() + 256 * (half + 1)));
                pipe->process();
                auto part = read(out, 0, 256);
                split.insert(split.end(), part.begin(), part.end());
            }
            restart();
        }
        std::vector<int32_t> expected;
        for (int32_t v : x) expected.push_back(model(v));
        EXPECT_EQ(whole, expected);
        EXPECT_EQ(split, expected);
    }
}

TEST_F(Dist, MismatchedLengthsProcessWhatBothHold) {
    open(8);
    in = buffer(8);
    out = buffer(6, 4);  // holds 4 samples, then 2 guards
    ASSERT_EQ(ZK_cmd("ZK_Effect_Dist -i %o -o %o", &dist, in, out), ZK_OK);
    keep(dist);
    fill(in, 4000);
    pipe->process();
    EXPECT_EQ(read(out), (std::vector<int32_t>{4000, 4000, 4000, 4000, 0, 0}));
}

}  // namespace

namespace {

// Parameters beyond what the amplifier sends: the shaper wraps as 32-bit arithmetic does and never
// overflows a signed integer (the sanitizer build checks that).
TEST_F(Dist, ParametersOutOfRangeStayDefined) {
    const std::vector<int32_t> x = noise(256, 21);
    for (const char* options : {" -d 4 -s 1.5", " -d -1 -s -2 -l 1", " -k 1e9 -clock 1", " -d 3.99 -s 0.0001 -l 1",
                                " -d 3.99 -s 1 -k 0.5 -clock 48000", " -d 3.99 -s 0.999 -l 1 -k 2 -clock 8000"}) {
        SCOPED_TRACE(options);
        build(256, options);
        // Knees of every sign and size, even the widest, bend exactly as the plain division does.
        DistModel model{dist->linear, dist->halfKnee, dist->biasCoef, dist->asymmetry};
        std::vector<int32_t> expected;
        for (int pass = 0; pass < 2; ++pass)
            for (int32_t v : x) expected.push_back(model(v));
        fill(in, x);
        pipe->process();
        std::vector<int32_t> got = read(out, 0, 256);
        pipe->process();
        const std::vector<int32_t> second = read(out, 0, 256);
        got.insert(got.end(), second.begin(), second.end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(read(out, 256, 4), std::vector<int32_t>(4, 0));
        restart();
    }
}

}  // namespace

// The bend's quotient through doubles against the exact division: random operands of every size, the
// ends of both ranges, and operands whose exact quotient is an integer or one short of it, where the
// double quotient misses by one either way (both corrections run: counted on the double quotient).
TEST(DistBend, QuotientIsExact) {
    const auto exact = [](uint64_t w, uint64_t m) { return static_cast<uint32_t>(w * m / (w + m)); };
    const auto guess = [](uint64_t w, uint64_t m) {
        return static_cast<uint64_t>(static_cast<double>(w) * static_cast<double>(m) / static_cast<double>(w + m));
    };
    uint64_t seed = 7;
    auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    // Both forms, whatever the build's word size.
    const auto check = [&](uint64_t w, uint64_t m, uint64_t want) {
        const auto w32 = static_cast<uint32_t>(w), m32 = static_cast<uint32_t>(m);
        ASSERT_EQ(zk_bend_quotient(w32, m32), want) << w << " * " << m;
        ASSERT_EQ(zk_bend_quotient_32(w32, m32), want) << w << " * " << m << " in 32-bit steps";
        const zk_bend_divisor bend(w32);
        ASSERT_EQ(bend.base - bend.floor_64(w + m), want) << w << " * " << m << " by its divisor";
        ASSERT_EQ(bend.base - bend.floor_32(w32 + m32), want) << w << " * " << m << " by its divisor in 32-bit steps";
        if (w < zk_bend_divisor::kSingleKnee) {
            ASSERT_EQ(bend.base - bend.floor_single(w + m), want) << w << " * " << m << " by its divisor in floats";
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const uint64_t w = next() >> (33 + next() % 32), m = (next() >> (33 + next() % 31)) + 1;  // w < 2^31, m <= 2^31
        check(w, m, exact(w, m));
        if (::testing::Test::HasFatalFailure()) return;
    }
    for (uint64_t w : {0ull, 1ull, 2ull, 1073741824ull, 2147483646ull, 2147483647ull})
        for (uint64_t m : {1ull, 2ull, 3ull, 1073741825ull, 2147483647ull, 2147483648ull})
            check(w, m, exact(w, m));
    // Products near 2^62, where the double product rounds by up to 2^8: w = m = 2Q gives Q exactly
    // (remainder 0), w = 2Q + 1 with m = 2Q + 3 (either way round) gives Q with remainder d - 1.
    int low = 0, high = 0;
    for (uint64_t q = (1ull << 30) - 4000; q <= (1ull << 30) - 2; ++q)
        for (auto [w, m] : {std::pair{2 * q, 2 * q}, std::pair{2 * q + 1, 2 * q + 3}, std::pair{2 * q + 3, 2 * q + 1}}) {
            const uint64_t want = exact(w, m), g = guess(w, m);
            ASSERT_EQ(want, q);
            low += g < want;
            high += g > want;
            check(w, m, want);
        }
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
    // The divisor form's own misses, where the guess each form truncates is off by one either way.
    int below = 0, above = 0;
    const auto tally = [&](uint64_t w, uint64_t m, uint64_t guess) {
        const uint64_t floor = (w * w - 1) / (w + m);
        below += guess < floor;
        above += guess > floor;
        check(w, m, exact(w, m));
    };
    // Doubles: W + 1 divides W^2 - 1 and 2W divides W^2, so that n / D is an integer or just below
    // one, and for knees near 2^31 the rounded n is off by up to 2^9.
    for (uint64_t w = (1ull << 31) - 4000; w < (1ull << 31); ++w)
        for (uint64_t m : {uint64_t{1}, w})
            tally(w, m, static_cast<uint64_t>(zk_bend_divisor(static_cast<uint32_t>(w)).nd / static_cast<double>(w + m)));
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
    // Floats miss often (a float near 2^22 steps by 0.5): random narrow knees find both.
    below = above = 0;
    for (int i = 0; i < 20000; ++i) {
        const uint64_t w = (next() >> 42) % (zk_bend_divisor::kSingleKnee - 2) + 2, m = (next() >> (33 + next() % 31)) + 1;
        tally(w, m, static_cast<uint64_t>(zk_bend_divisor(static_cast<uint32_t>(w)).nf / static_cast<float>(w + m)));
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
}

// The symmetric clipper (by the magnitude of its input, its bend's floor guessed one sample ahead or
// not, by double or float quotients) against the plain model, sample by sample. Knees from none to
// the widest, tiny knees whose n = W^2 - 1 has many divisors (so that guesses land exactly on the
// remainder's bounds), bias coefficients of both signs and full size, and inputs that sweep through
// the knee slowly and jump about at random, so that guesses both hit and miss.
TEST(DistSymmetric, EveryFormGivesTheModelsWords) {
    struct Case {
        int32_t L, H, Kb;
    };
    const Case cases[] = {
        {0, 0, 23373971},       {1000, 1, 23373971},          {5565511, 28109, 23373971}, {200, 500, 1 << 30},
        {0, 1 << 20, -50000000}, {1 << 27, (1 << 21) - 1, INT32_MAX}, {1 << 27, 1 << 21, INT32_MIN},
        {3000, 1 << 29, 23373971}, {0, INT32_MAX / 2, 1 << 28},
    };
    uint64_t seed = 11;
    auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (const Case& c : cases) {
        const zk_bend_divisor bend(static_cast<uint32_t>(2 * c.H));
        // The inputs: a slow ramp up and down across the knee, then noise of every size.
        std::vector<int32_t> x;
        const int64_t knee = static_cast<int64_t>(4) * (c.L + 2 * static_cast<int64_t>(c.H)) + 4;
        for (int64_t i = -3000; i < 3000; ++i) x.push_back(static_cast<int32_t>(std::clamp<int64_t>(knee * i / 1500, INT32_MIN, INT32_MAX)));
        for (int i = 0; i < 30000; ++i) x.push_back(static_cast<int32_t>(next() >> 32) >> (next() % 31));
        DistModel model{c.L, c.H, c.Kb, 0};
        zk_symmetric_clipper<false, false> plain(bend, static_cast<uint32_t>(c.L), c.Kb, 0);
        zk_symmetric_clipper<false, true> guessed(bend, static_cast<uint32_t>(c.L), c.Kb, 0);
        zk_symmetric_clipper<true, false> single(bend, static_cast<uint32_t>(c.L), c.Kb, 0);
        zk_symmetric_clipper<true, true> guessedSingle(bend, static_cast<uint32_t>(c.L), c.Kb, 0);
        const bool floats = 2 * static_cast<int64_t>(c.H) < zk_bend_divisor::kSingleKnee;
        guessed.prepare(x[0]);
        guessedSingle.prepare(x[0]);
        for (size_t i = 0; i < x.size(); ++i) {
            const int32_t following = i + 1 < x.size() ? x[i + 1] : 0;
            const int32_t want = model(x[i]);
            ASSERT_EQ(plain.shape(x[i], following), want) << c.L << " " << c.H << " " << c.Kb << " at " << i;
            ASSERT_EQ(guessed.shape(x[i], following), want) << c.L << " " << c.H << " " << c.Kb << " at " << i << ", guessed";
            if (floats) {
                ASSERT_EQ(single.shape(x[i], following), want) << c.L << " " << c.H << " " << c.Kb << " at " << i << ", floats";
                ASSERT_EQ(guessedSingle.shape(x[i], following), want) << c.L << " " << c.H << " " << c.Kb << " at " << i << ", guessed floats";
            }
            ASSERT_EQ(guessed.b, model.b);
        }
        if (c.H >= 500) {  // narrower knees leave hardly a floor to miss
            EXPECT_GT(guessed.missed, 0) << c.L << " " << c.H << " " << c.Kb;
        }
        EXPECT_LT(guessed.missed, static_cast<int32_t>(x.size())) << c.L << " " << c.H << " " << c.Kb;
    }
}

namespace {

struct AsymmetricCase {
    int32_t L, H, Kb, b;
};

// One form of the asymmetric clipper through x beside the general shaper, sample by sample; answers
// how many of its guesses missed.
template <bool SingleUpper, bool SingleLower, bool Guess>
int32_t asymmetric_against_general(const AsymmetricCase& c, const std::vector<int32_t>& x) {
    const auto knee = static_cast<uint32_t>(2 * c.H);
    const zk_bend_divisor upper(knee), lower(knee >> 3);
    zk_asymmetric_clipper<SingleUpper, SingleLower, Guess> clipper(upper, lower, c.L, c.H, c.Kb, c.b);
    int32_t b = c.b;
    clipper.prepare(x[0]);
    for (size_t i = 0; i < x.size(); ++i) {
        const int32_t want = zk_dist_shape<true, true>(x[i], c.L, c.H, c.Kb, b);
        const int32_t got = clipper.shape(x[i], i + 1 < x.size() ? x[i + 1] : 0);
        if (got != want || clipper.b != b) {
            ADD_FAILURE() << c.L << " " << c.H << " " << c.Kb << " from " << c.b << " at " << i << (SingleUpper ? ", float upper" : "")
                          << (SingleLower ? ", float lower" : "") << (Guess ? ", guessed" : "") << ": " << got << " for " << want
                          << ", bias " << clipper.b << " for " << b;
            return -1;
        }
    }
    return clipper.missed;
}

}  // namespace

// The asymmetric clipper (each side's bend by its own fixed numerator, floors guessed one sample
// ahead or not, by double or float quotients where the side's knee allows) against the general
// shaper, sample by sample. Knees from none to the widest, tiny ones whose eighth is 0, ones either
// side of the float quotient's bound for each side, a linear limit and knee that together reach
// 2^31, bias coefficients of both signs and full size, and a bias past 2^30 under a limit past it,
// where the lower excess wraps in the general form (that sample takes it). The inputs sweep slowly
// through both sides and the range between, then jump about at random, so that guesses hit and miss.
TEST(DistAsymmetric, EveryFormGivesTheGeneralShapersWords) {
    const AsymmetricCase cases[] = {
        {0, 0, 23373971, 0},
        {1000, 1, 23373971, 0},
        {5000, 3, -23373971, 0},
        {5565511, 28109, 23373971, 0},
        {111310, 2755209, 23373971, 0},
        {1804429, 902214, 23373971, 0},
        {200, 500, 1 << 30, 0},
        {1 << 27, (1 << 21) - 1, INT32_MAX, 0},
        {1 << 27, 1 << 21, INT32_MIN, 0},
        {1 << 27, (1 << 24) - 1, 23373971, 0},
        {1 << 27, 1 << 24, -50000000, 0},
        {3000, 1 << 29, 23373971, 0},
        {0, INT32_MAX / 2, 1 << 28, 0},
        {(1 << 30) + 1, (1 << 30) - 1, 23373971, 0},
        {1600000000, 100, 1000, 1610612736},
    };
    uint64_t seed = 13;
    auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (const AsymmetricCase& c : cases) {
        ASSERT_TRUE(zk_asymmetric_clipper_fits(c.L, c.H));
        std::vector<int32_t> x;
        const int64_t reach = static_cast<int64_t>(4) * (c.L + 2 * static_cast<int64_t>(c.H)) + 4;
        for (int64_t i = -3000; i < 3000; ++i) x.push_back(static_cast<int32_t>(std::clamp<int64_t>(reach * i / 1500, INT32_MIN, INT32_MAX)));
        for (int64_t i = 3000; i > -3000; --i) x.push_back(static_cast<int32_t>(std::clamp<int64_t>(reach * i / 1500, INT32_MIN, INT32_MAX)));
        for (int i = 0; i < 30000; ++i) x.push_back(static_cast<int32_t>(next() >> 32) >> (next() % 31));
        // Where the samples fall, on the general shaper's bias: above, below, or below with the wrapped
        // excess.
        int32_t above = 0, below = 0, wrapped = 0;
        int32_t b = c.b;
        for (int32_t v : x) {
            const int32_t u = zk_sub(v >> 1, b) >> 1;
            const int64_t l = std::max<int64_t>(-static_cast<int64_t>(c.L) - c.H, std::min(b, c.L));
            above += u > c.L;
            below += u < l;
            wrapped += l - u > (int64_t{1} << 31);
            zk_dist_shape<true, true>(v, c.L, c.H, c.Kb, b);
        }
        if (c.L < (1 << 30) - 1) {  // u stays below 2^30
            EXPECT_GT(above, 0) << c.L << " " << c.H;
        }
        EXPECT_GT(below, 0) << c.L << " " << c.H;
        if (c.b > (1 << 30)) {
            EXPECT_GT(wrapped, 0) << c.L << " " << c.H;
        }
        const bool upperSingle = 2 * static_cast<int64_t>(c.H) < zk_bend_divisor::kSingleKnee;
        const bool lowerSingle = (2 * static_cast<int64_t>(c.H) >> 3) < zk_bend_divisor::kSingleKnee;
        EXPECT_EQ((asymmetric_against_general<false, false, false>(c, x)), 0);
        const int32_t missed = asymmetric_against_general<false, false, true>(c, x);
        if (lowerSingle) {
            EXPECT_EQ((asymmetric_against_general<false, true, false>(c, x)), 0);
            EXPECT_GE((asymmetric_against_general<false, true, true>(c, x)), 0);
        }
        if (upperSingle) {
            EXPECT_EQ((asymmetric_against_general<true, true, false>(c, x)), 0);
            EXPECT_GE((asymmetric_against_general<true, true, true>(c, x)), 0);
        }
        if (c.H >= 500) {  // narrower knees leave hardly a floor to miss
            EXPECT_GT(missed, 0) << c.L << " " << c.H << " " << c.Kb;
        }
        EXPECT_LT(missed, static_cast<int32_t>(x.size())) << c.L << " " << c.H << " " << c.Kb;
        if (::testing::Test::HasFailure()) return;
    }
}
