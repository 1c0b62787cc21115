#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "ZK/core/zk_math.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Arguments from a fixed generator, so that every platform checks the same ones.
struct Lcg {
    uint64_t s = 0x9E3779B97F4A7C15u;
    double unit() {
        s = s * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(s >> 11) * 0x1p-53;
    }
};

std::vector<double> uniform(double lo, double hi, int n) {
    Lcg g;
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(lo + (hi - lo) * g.unit());
    return v;
}

// Positive arguments spread over the whole exponent range, subnormals included.
std::vector<double> spread(int n) {
    Lcg g;
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(std::ldexp(1.0 + g.unit(), static_cast<int>(g.unit() * 2098) - 1074));
    return v;
}

// Near every multiple of π/2 up to 2^20 (and a few far out), where the reduction cancels most.
std::vector<double> near_quadrants() {
    std::vector<double> v;
    for (double k = 1; k < 0x1p20; k = k * 1.37 + 1) {
        const double c = k * (kPi / 2);
        v.push_back(c);
        v.push_back(std::nextafter(c, 0.0));
        v.push_back(std::nextafter(c, 1e300));
    }
    for (double big : {6381956970095103.0 * 0x1p-30, 5706919.0, 1e9, 1e12, 1e15}) v.push_back(big);
    return v;
}

// Distance from the long double reference in units of the double result's last place.
long double ulps(double got, long double ref) {
    const double a = std::fabs(got);
    const long double ulp = a < 0x1p-1022 ? 0x1p-1074 : std::ldexp(1.0L, std::ilogb(a) - 52);
    return std::fabs(static_cast<long double>(got) - ref) / ulp;
}

// The long double functions of the GNU C library are good to about 2^-63, a sixteenth of what the
// check allows beyond half an ulp; other runtimes' (x87 fsin near π) are not, so they are not used.
#ifdef __GLIBC__
constexpr bool kHaveReference = true;
#else
constexpr bool kHaveReference = false;
#endif
constexpr long double kTolerance = 0.5L + 1.0L / 256;

template <class F, class R>
void expect_rounded(const char* name, F f, R ref, const std::vector<double>& args) {
    long double worst = 0;
    double at = 0;
    for (double x : args) {
        const long double e = ulps(f(x), ref(static_cast<long double>(x)));
        if (e > worst) worst = e, at = x;
    }
    EXPECT_LE(worst, kTolerance) << name << " worst at " << std::hexfloat << at;
}

TEST(ZkMath, SineAndCosineRoundCorrectly) {
    if (!kHaveReference) GTEST_SKIP() << "no accurate long double reference on this runtime";
    for (const auto& args : {uniform(0, kPi, 20000), uniform(-200, 200, 20000), near_quadrants(),
                             uniform(-1e-5, 1e-5, 2000), uniform(1e6, 1e14, 2000)}) {
        expect_rounded("sin", zk_sin, [](long double x) { return sinl(x); }, args);
        expect_rounded("cos", zk_cos, [](long double x) { return cosl(x); }, args);
    }
}

TEST(ZkMath, ExpAndLogRoundCorrectly) {
    if (!kHaveReference) GTEST_SKIP() << "no accurate long double reference on this runtime";
    expect_rounded("exp", zk_exp, [](long double x) { return expl(x); }, uniform(-745, 709.7, 40000));
    expect_rounded("exp", zk_exp, [](long double x) { return expl(x); }, uniform(-0.01, 0.01, 4000));
    for (const auto& args : {spread(40000), uniform(0.5, 2, 20000), uniform(0.999, 1.001, 4000)}) {
        expect_rounded("log", zk_log, [](long double x) { return logl(x); }, args);
        expect_rounded("log10", zk_log10, [](long double x) { return log10l(x); }, args);
    }
}

TEST(ZkMath, SinglePrecisionExpRoundsOnce) {
    if (!kHaveReference) GTEST_SKIP() << "no accurate long double reference on this runtime";
    int off = 0;
    for (double d : uniform(-103, 88.7, 40000)) {
        const float x = static_cast<float>(d);
        const long double ref = expl(x);
        const float got = zk_expf(x);
        // Distance in float ulps, from the float below and above the reference.
        const float below = static_cast<float>(ref) <= ref ? static_cast<float>(ref)
                                                            : std::nextafter(static_cast<float>(ref), 0.0f);
        const float above = std::nextafter(below, std::numeric_limits<float>::infinity());
        const float want = (ref - below < above - ref) ? below : above;
        if (got != want && std::fabs(ref - below - (above - ref)) > 1e-6L * (above - below)) ++off;
    }
    EXPECT_EQ(off, 0);
}

TEST(ZkMath, ExtendedExpIsWithinAnUlpOfTheLibrary) {
    if (!kHaveReference) GTEST_SKIP() << "no accurate long double reference on this runtime";
    Lcg g;
    for (int i = 0; i < 20000; ++i) {
        const long double x = (static_cast<long double>(g.unit()) - 0.5L) * 100 + g.unit() * 0x1p-60L;
        const long double want = expl(x), got = zk_expl(x);
        const long double ulp = std::nextafter(want, std::numeric_limits<long double>::infinity()) - want;
        ASSERT_LE(std::fabs(got - want), ulp) << std::hexfloat << x;
    }
}

TEST(ZkMath, ExactAndSpecialValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    EXPECT_TRUE(std::isnan(zk_sin(inf)) && std::isnan(zk_sin(-inf)) && std::isnan(zk_sin(nan)));
    EXPECT_TRUE(std::isnan(zk_cos(inf)) && std::isnan(zk_cos(nan)));
    EXPECT_TRUE(std::signbit(zk_sin(-0.0)));
    EXPECT_EQ(zk_sin(0x1p-1074), 0x1p-1074);
    EXPECT_EQ(zk_cos(0.0), 1.0);
    EXPECT_EQ(zk_cos(1e-9), 1.0);
    // Far out the result is no longer accurate, but stays a bounded number.
    for (double x : {0x1p60, -1e200, std::numeric_limits<double>::max()}) {
        EXPECT_LE(std::fabs(zk_sin(x)), 1.0) << x;
        EXPECT_LE(std::fabs(zk_cos(x)), 1.0) << x;
    }

    EXPECT_EQ(zk_exp(0.0), 1.0);
    EXPECT_EQ(zk_exp(-0.0), 1.0);
    EXPECT_EQ(zk_exp(inf), inf);
    EXPECT_EQ(zk_exp(-inf), 0.0);
    EXPECT_TRUE(std::isnan(zk_exp(nan)));
    EXPECT_EQ(zk_exp(709.79), inf);
    EXPECT_EQ(zk_exp(0x1.62e42fefa39efp+9), 0x1.fffffffffff2ap+1023);
    EXPECT_EQ(zk_exp(-745.2), 0.0);
    EXPECT_EQ(zk_exp(-745.1), 0x1p-1074);  // the least subnormal
    EXPECT_EQ(zk_exp(-708.5), 0x0.e6cf6d08897acp-1022);  // a subnormal, rounded once
    EXPECT_EQ(zk_expf(0.0f), 1.0f);
    EXPECT_EQ(zk_expf(100.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(zk_expf(-200.0f), 0.0f);
    EXPECT_EQ(zk_expl(0.0L), 1.0L);
    EXPECT_EQ(zk_expl(1.0L), 2.718281828459045235360287471352662498L);
    EXPECT_EQ(zk_expl(20000.0L), std::numeric_limits<long double>::infinity());

    EXPECT_EQ(zk_log(1.0), 0.0);
    EXPECT_EQ(zk_log(0.0), -inf);
    EXPECT_EQ(zk_log(-0.0), -inf);
    EXPECT_EQ(zk_log(inf), inf);
    EXPECT_TRUE(std::isnan(zk_log(-1.0)) && std::isnan(zk_log(-inf)) && std::isnan(zk_log(nan)));
    EXPECT_EQ(zk_log(2.0), 0x1.62e42fefa39efp-1);
    EXPECT_EQ(zk_log(0x1p-1074), -0x1.74385446d71c3p+9);
    double p = 1;
    for (int n = 0; n <= 22; ++n, p *= 10) EXPECT_EQ(zk_log10(p), n) << n;
    EXPECT_EQ(zk_log10(0.0), -inf);
}

// The same arguments give the same bits on every build: this digest is checked natively and on
// both Windows builds.
TEST(ZkMath, DigestIsTheSameOnEveryPlatform) {
    uint64_t h = 0xcbf29ce484222325u;
    auto mix = [&](double v) {
        uint64_t b = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i, b >>= 8) h = (h ^ (b & 0xff)) * 0x100000001b3u;
    };
    for (double x : uniform(0, kPi, 4096)) mix(zk_sin(x)), mix(zk_cos(x));
    for (double x : near_quadrants()) mix(zk_sin(x)), mix(zk_cos(x));
    for (double x : uniform(-745, 709.7, 4096)) mix(zk_exp(x)), mix(zk_expf(static_cast<float>(x / 8)));
    for (double x : spread(4096)) mix(zk_log(x)), mix(zk_log10(x));
    for (double x : uniform(-40, 10, 512)) {
        const long double e = zk_expl(static_cast<long double>(x) / 3);
        mix(static_cast<double>(e)), mix(static_cast<double>(e - static_cast<double>(e)));
    }
    std::printf("zk_math digest %016llx\n", static_cast<unsigned long long>(h));
    EXPECT_EQ(h, 0x89db22d83aa978b2u);
}

}  // namespace
