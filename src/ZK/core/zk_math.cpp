#include "ZK/core/zk_math.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "ZK/core/double_double.h"
#include "ZK/core/zk_math_tables.h"
#include "ZK/core/zk_sin_quick.h"

using zk_dd::dd;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using zk_sin_quick::kRound;

inline uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }
inline double from_bits(uint64_t b) { return std::bit_cast<double>(b); }
// 2^e for -1022 <= e <= 1023.
inline double pow2(int e) { return from_bits(static_cast<uint64_t>(e + 1023) << 52); }
inline double nearest(double v) { return (v + kRound) - kRound; }
// The integer nearest v (|v| < 2^31), read from the bits rather than converted, so no x87 is involved.
inline int32_t nearest_int(double v) { return static_cast<int32_t>(static_cast<uint32_t>(bits(v + kRound))); }

// ---- sine and cosine ----------------------------------------------------------------------------

using zk_sin_quick::kPio2Parts;
using zk_sin_quick::kPio4;
using zk_sin_quick::kTwoOverPi;

// sin(r) = sin(a)·cos(b) + cos(a)·sin(b) with a = j/64 from a table and |b| <= 1/128, where short
// Taylor series suffice: the terms that matter beyond double precision in double-double, the rest in
// double. Coefficients (-1)^k/(2k+1)! and (-1)^k/(2k)!.
constexpr dd kSinDD[3] = {{1.0, 0.0},
                          {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
                          {0x1.1111111111111p-7, 0x1.1111111111111p-63}};
constexpr double kSinD[4] = {-0x1.a01a01a01a01ap-13, 0x1.71de3a556c734p-19, -0x1.ae64567f544e4p-26,
                             0x1.6124613a86d09p-33};
constexpr dd kCosDD[4] = {{1.0, 0.0},
                          {-0x1.0p-1, 0.0},
                          {0x1.5555555555555p-5, 0x1.5555555555555p-59},
                          {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65}};
constexpr double kCosD[3] = {0x1.a01a01a01a01ap-16, -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29};

// Σ c_k z^k with the tail in double and the head in double-double.
template <size_t ND, size_t NT>
dd series(const dd (&head)[ND], const double (&tail)[NT], dd z) {
    double t = tail[NT - 1];
    for (size_t i = NT - 1; i-- > 0;) t = t * z.hi + tail[i];
    dd acc{t, 0.0};
    for (size_t i = ND; i-- > 0;) acc = zk_dd::add(zk_dd::mul(acc, z), head[i]);
    return acc;
}

// sin(r) or cos(r) for |r| up to a little over π/4.
double sin_or_cos(dd r, bool cosine) {
    const bool negative = r.hi < 0.0;
    if (negative) r = zk_dd::neg(r);
    const int32_t j = nearest_int(r.hi * 64.0);
    const dd b = zk_dd::two_sum(r.hi - j * 0x1p-6, r.lo);  // the difference is exact
    const dd z = zk_dd::mul(b, b);
    const dd sb = zk_dd::mul(series(kSinDD, kSinD, z), b);
    const dd cb = series(kCosDD, kCosD, z);
    const zk_math_tables::sin_cos& a = zk_math_tables::sin_cos_64[j];
    if (cosine) return zk_dd::add(zk_dd::mul(a.c, cb), zk_dd::neg(zk_dd::mul(a.s, sb))).hi;
    const double s = zk_dd::add(zk_dd::mul(a.s, cb), zk_dd::mul(a.c, sb)).hi;
    return negative ? -s : s;
}

// x - k·π/2 with |result| about π/4 at most; quadrant receives k mod 4.
dd reduce(double x, unsigned& quadrant) {
    quadrant = 0;
    if (!(x > kPio4 || x < -kPio4)) return {x, 0.0};
    // Far out, come down by multiples of 2π in plain double first (deterministic, not accurate).
    while (x >= 0x1p50 || x <= -0x1p50) {
        const double v = x * 0x1.45f306dc9c883p-3;
        const double n = (v < 0x1p51 && v > -0x1p51) ? nearest(v) : v;
        x = x - n * 0x1.921fb54442d18p+2;
    }
    const double v = x * kTwoOverPi;
    const double k = nearest(v);
    quadrant = static_cast<unsigned>(bits(v + kRound)) & 3u;
    dd r{x, 0.0};
    if (k < 0x1p28 && k > -0x1p28) {
        // Every product is exact and the first difference is exact (the operands are within a factor 2).
        // Pieces below 2^-110 of the remainder no longer count.
        r.hi = x - k * kPio2Parts[0];
        for (int i = 1; i < 8; ++i) {
            const double t = k * kPio2Parts[i];
            if (t < 0x1p-110 * r.hi && t > -0x1p-110 * r.hi) break;
            r = zk_dd::add(r, -t);
        }
    } else {
        for (double p : kPio2Parts) r = zk_dd::add(r, zk_dd::neg(zk_dd::two_prod(k, p)));
    }
    return r;
}

// The quick evaluation: the reduction with three pieces of π/2, the short series in double, only the
// table's products in double-double; good to about 2^-64 of the result. Where that cannot decide the
// rounding (about one argument in several hundred), the careful evaluation above answers instead, so
// the result is the same as if it had answered every time.
bool quick_sin_or_cos(double x, bool cosine, double& out) {
    dd r{x, 0.0};
    double err = 0.0;  // bound on the reduction's error, absolute
    unsigned q = 0;
    if (x > kPio4 || x < -kPio4) {
        const double v = x * kTwoOverPi;
        const double k = nearest(v);
        q = static_cast<unsigned>(bits(v + kRound)) & 3u;
        r = zk_dd::add(zk_dd::two_sum(x - k * kPio2Parts[0], -(k * kPio2Parts[1])), -(k * kPio2Parts[2]));
        err = (k < 0 ? -k : k) * zk_sin_quick::kReductionError;
    }
    // sin: q = 0..3 give sin r, cos r, -sin r, -cos r; cos: cos r, -sin r, -cos r, sin r.
    const bool negate = ((cosine ? q + 1u : q) & 2u) != 0;
    if (q & 1u) cosine = !cosine;

    const bool negative = r.hi < 0.0;
    if (negative) r = zk_dd::neg(r);
    const int32_t j = nearest_int(r.hi * 64.0);
    const dd b = zk_dd::two_sum(r.hi - j * 0x1p-6, r.lo);
    const double z = b.hi * b.hi;
    const double ps = zk_dd::horner(zk_sin_quick::kSinPoly, z);
    const double pc = zk_dd::horner(zk_sin_quick::kCosPoly, z);
    const dd sb = zk_dd::fast_two_sum(b.hi, b.lo + b.hi * z * ps);
    const dd cb = zk_dd::fast_two_sum(1.0, z * pc - b.hi * b.lo);
    const zk_math_tables::sin_cos& a = zk_math_tables::sin_cos_64[j];
    dd v;
    if (cosine) {
        v = zk_dd::add(zk_dd::mul(a.c, cb), zk_dd::neg(zk_dd::mul(a.s, sb)));
    } else {
        v = zk_dd::add(zk_dd::mul(a.s, cb), zk_dd::mul(a.c, sb));
        if (negative) v = zk_dd::neg(v);
    }
    const double e = (v.hi < 0 ? -v.hi : v.hi) * zk_sin_quick::kResultError + err;
    const double up = v.hi + (v.lo + e), down = v.hi + (v.lo - e);
    if (up != down) return false;
    out = negate ? -up : up;
    return true;
}

// ---- exponential --------------------------------------------------------------------------------

// ln 2 / 32 in three pieces: k·piece is exact for |k| < 2^20 in the first two.
constexpr double kLn2By32[3] = {0x1.62e42ffp-6, -0x1.718432a2p-40, 0x1.3c7673007e5edp-74};
constexpr double k32ByLn2 = 0x1.71547652b82fep+5;

constexpr dd kExpDD[7] = {{1.0, 0.0},
                          {1.0, 0.0},
                          {0x1.0p-1, 0.0},
                          {0x1.5555555555555p-3, 0x1.5555555555555p-57},
                          {0x1.5555555555555p-5, 0x1.5555555555555p-59},
                          {0x1.1111111111111p-7, 0x1.1111111111111p-63},
                          {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65}};
constexpr double kExpD[6] = {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-16, 0x1.71de3a556c734p-19,
                             0x1.27e4fb7789f5cp-22, 0x1.ae64567f544e4p-26, 0x1.1eed8eff8d898p-29};

// x - k·ln 2/32 for the k nearest, in double-double; j = k mod 32 and m = (k - j)/32.
dd exp_reduce(dd x, int32_t& j, int& m) {
    const int32_t k = nearest_int(x.hi * k32ByLn2);
    const double kd = k;
    dd r = zk_dd::two_sum(x.hi - kd * kLn2By32[0], -(kd * kLn2By32[1]));
    r = zk_dd::add(r, -(kd * kLn2By32[2]));
    j = k & 31;
    m = (k - j) / 32;
    return zk_dd::add(r, x.lo);
}

// e^x = p·2^m with p in about [0.98, 2.03], for |x| below about 22000.
dd exp_dd(dd x, int& m) {
    int32_t j;
    const dd r = exp_reduce(x, j, m);
    // |r| <= ln 2 / 64: degree 12 leaves less than 2^-107.
    double t = kExpD[5];
    for (int i = 4; i >= 0; --i) t = t * r.hi + kExpD[i];
    dd acc{t, 0.0};
    for (int i = 6; i >= 0; --i) acc = zk_dd::add(zk_dd::mul(acc, r), kExpDD[i]);
    return zk_dd::mul(zk_math_tables::exp2_32[j], acc);
}

// The quick evaluation for results in the normal range: the series in double beyond 1 + r, good to
// about 2^-64; false where that cannot decide the rounding, and the careful one answers.
bool quick_exp(double x, double& out) {
    int32_t j;
    int m;
    const dd r = exp_reduce({x, 0.0}, j, m);
    if (m < -1021 || m > 1023) return false;
    const double h = r.hi;
    const double q = h * h * (0.5 + h * (0x1.5555555555555p-3 + h * (0x1.5555555555555p-5 +
                     h * (0x1.1111111111111p-7 + h * (0x1.6c16c16c16c17p-10 + h * 0x1.a01a01a01a01ap-13)))));
    const dd er = zk_dd::add(zk_dd::fast_two_sum(1.0, h), r.lo + q);
    const dd p = zk_dd::mul(zk_math_tables::exp2_32[j], er);
    const double e = p.hi * 0x1p-62;
    const double up = p.hi + (p.lo + e), down = p.hi + (p.lo - e);
    if (up != down) return false;
    out = up * pow2(m);
    return true;
}

// The double nearest (hi + lo)·2^m, where the result is subnormal or the least normal values.
double scale_rounded(dd p, int m) {
    // Count in units of the least subnormal: round hi + lo to an integer there, once.
    const double h = p.hi * pow2(m + 1074);
    if (h >= 0x1p52) return p.hi * pow2(m + 100) * 0x1p-100;  // normal: the product is exact
    const double l = p.lo * pow2(m + 1074);
    double n = (h + 0x1p52) - 0x1p52;
    const double d = h - n;
    if (l > 0.5 - d) n += 1.0;
    else if (l < -0.5 - d) n -= 1.0;
    return n * 0x1p-1074;
}

// The float nearest hi + lo (|lo| at most half an ulp of hi): only a hi lying exactly halfway between
// two floats needs lo to decide.
float round_to_float(dd p) {
    const float f = static_cast<float>(p.hi);
    const double back = f;
    const double diff = p.hi - back;
    if (p.lo != 0.0 && diff != 0.0) {
        const double other = back + 2.0 * diff;
        const bool halfway = static_cast<double>(static_cast<float>(other)) == other && other - p.hi == diff;
        if (halfway && (p.lo > 0.0) == (diff > 0.0)) return static_cast<float>(other);
    }
    return f;
}

// The extended value nearest (hi + lo)·2^m, assembled from its bits: an x87 sum would round to whatever
// precision the host's control word sets.
long double to_extended(dd p, int m) {
    if constexpr (std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384) {
        const uint64_t b = bits(p.hi);
        const int e = static_cast<int>((b >> 52) & 0x7ff) - 1023;
        const uint64_t mant53 = (b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
        // hi a power of two and lo negative: the result lies in the binade below, with one bit more.
        int s = (mant53 == (uint64_t{1} << 52) && p.lo < 0.0) ? 12 : 11;
        const int32_t q = nearest_int(p.lo * pow2(52 + s - e));
        if (s == 12 && q == 0) s = 11;
        const uint64_t mant = (mant53 << s) + static_cast<uint64_t>(static_cast<int64_t>(q));
        const int field = e + 11 - s + m + 16383;
        if (field >= 32767) return std::numeric_limits<long double>::infinity();
        if (field <= 0) return 0.0L;
        const uint16_t se = static_cast<uint16_t>(field);
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &mant, 8);
        std::memcpy(bytes + 8, &se, 2);
        long double r;
        std::memcpy(&r, bytes, sizeof r);
        return r;
    } else {
        return static_cast<long double>(p.hi * pow2(m)) + static_cast<long double>(p.lo * pow2(m));
    }
}

// ---- logarithm ----------------------------------------------------------------------------------

constexpr dd kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr dd kInvLn10{0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};
// 1/(2k+1): 2·atanh(f) = 2f·Σ f^2k/(2k+1).
constexpr dd kAtanhDD[4] = {{1.0, 0.0},
                            {0x1.5555555555555p-2, 0x1.5555555555555p-56},
                            {0x1.999999999999ap-3, -0x1.999999999999ap-57},
                            {0x1.2492492492492p-3, 0x1.2492492492492p-57}};
constexpr double kAtanhD[3] = {0x1.c71c71c71c71cp-4, 0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4};

// ln x for finite x > 0: x = 2^e·m, m in [1, 2) near c = 1 + j/64, ln m = ln c + 2·atanh((m-c)/(m+c)).
dd log_dd(double x) {
    int e = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        e = -54;
    }
    const uint64_t b = bits(x);
    e += static_cast<int>(b >> 52) - 1023;
    const double m = from_bits((b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52));
    const int32_t j = nearest_int((m - 1.0) * 64.0);
    const double c = 1.0 + j * 0x1p-6;
    const dd f = zk_dd::div({m - c, 0.0}, zk_dd::two_sum(m, c));  // |f| <= 1/256
    const dd lm = zk_dd::mul(zk_dd::mul(series(kAtanhDD, kAtanhD, zk_dd::mul(f, f)), f), 2.0);
    return zk_dd::add(zk_dd::add(zk_dd::mul(kLn2, static_cast<double>(e)), zk_math_tables::log_64[j]), lm);
}

// NaN, negative, zero and infinity, or 0 when x is an ordinary argument.
inline bool log_special(double x, double& out) {
    if (x != x) out = x;
    else if (x < 0.0) out = kNaN;
    else if (x == 0.0) out = -kInf;
    else if (x == kInf) out = kInf;
    else return false;
    return true;
}

}  // namespace

double zk_sin(double x) {
    if (x - x != 0.0) return kNaN;  // infinities and NaN
    if (x == 0.0) return x;        // keeps the sign of zero
    double quick;
    if (x < zk_sin_quick::kQuickLimit && x > -zk_sin_quick::kQuickLimit && quick_sin_or_cos(x, false, quick)) return quick;
    unsigned q;
    const dd r = reduce(x, q);
    switch (q) {
        case 0: return sin_or_cos(r, false);
        case 1: return sin_or_cos(r, true);
        case 2: return -sin_or_cos(r, false);
        default: return -sin_or_cos(r, true);
    }
}

double zk_cos(double x) {
    if (x - x != 0.0) return kNaN;
    double quick;
    if (x < zk_sin_quick::kQuickLimit && x > -zk_sin_quick::kQuickLimit && quick_sin_or_cos(x, true, quick)) return quick;
    unsigned q;
    const dd r = reduce(x, q);
    switch (q) {
        case 0: return sin_or_cos(r, true);
        case 1: return -sin_or_cos(r, false);
        case 2: return -sin_or_cos(r, true);
        default: return sin_or_cos(r, false);
    }
}

double zk_exp(double x) {
    if (x != x) return x;
    if (x > 0x1.62e42fefa39efp+9) return kInf;  // beyond ln of the largest double
    if (x < -746.0) return 0.0;
    double quick;
    if (quick_exp(x, quick)) return quick;
    int m;
    const dd p = exp_dd({x, 0.0}, m);
    if (m > -1022) return m > 1023 ? p.hi * pow2(m - 1) * 2.0 : p.hi * pow2(m);
    return scale_rounded(p, m);
}

float zk_expf(float x) {
    if (x != x) return x;
    if (x > 89.0f) return std::numeric_limits<float>::infinity();
    if (x < -104.0f) return 0.0f;
    int m;
    const dd p = exp_dd({x, 0.0}, m);
    // Exact in double for every float result, normal or not.
    const double s = pow2(m);
    return round_to_float({p.hi * s, p.lo * s});
}

long double zk_expl(long double x) {
    if (x != x) return x;
    const double hi = static_cast<double>(x);
    if (hi > 11357.0) return std::numeric_limits<long double>::infinity();
    if (hi < -11357.0) return 0.0L;
    // Exact: the rest has at most 11 significant bits.
    const double lo = static_cast<double>(x - static_cast<long double>(hi));
    int m;
    const dd p = exp_dd(zk_dd::fast_two_sum(hi, lo), m);
    return to_extended(p, m);
}

double zk_log(double x) {
    double out;
    if (log_special(x, out)) return out;
    return log_dd(x).hi;
}

double zk_log10(double x) {
    double out;
    if (log_special(x, out)) return out;
    return zk_dd::mul(log_dd(x), kInvLn10).hi;
}
