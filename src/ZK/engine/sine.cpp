#include "ZK/engine/sine.h"

#include <cmath>

namespace {

// pi as the extended value nearest to it plus what that value lacks, so that pi - a keeps its
// accuracy for angles a close to pi.
constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kPiLow = -5.01655761266833177814e-20L;
constexpr long double kTwoPi = 2 * kPi;
constexpr int kTerms = 12;  // x^1 ... x^23: the first term left out is below 2^-64 on [0, pi/2]

// (-1)^k / (2k + 1)!, computed once by the compiler in extended precision.
struct Coefficients {
    long double c[kTerms];
    constexpr Coefficients() : c() {
        long double f = 1.0L;
        for (int k = 0; k < kTerms; ++k) {
            if (k > 0) f /= static_cast<long double>((2 * k) * (2 * k + 1));
            c[k] = (k % 2) ? -f : f;
        }
    }
};
constexpr Coefficients kSeries;

}  // namespace

double zk_sin(double x) {
    if (!std::isfinite(x)) return std::nan("");
    long double a = x;
    // Angles the shifters produce lie in [0, pi]; anything else is first brought into [-pi, pi].
    if (a > kPi || a < -kPi) a -= kTwoPi * std::nearbyint(a / kTwoPi);
    const bool negative = a < 0;
    if (negative) a = -a;
    if (a > kPi / 2) a = (kPi - a) + kPiLow;
    // The series in a^2, its even and odd halves evaluated side by side in a^4.
    const long double a2 = a * a, a4 = a2 * a2;
    long double even = kSeries.c[kTerms - 2], odd = kSeries.c[kTerms - 1];
    for (int k = kTerms - 4; k >= 0; k -= 2) {
        even = even * a4 + kSeries.c[k];
        odd = odd * a4 + kSeries.c[k + 1];
    }
    const long double s = (even + odd * a2) * a;
    return static_cast<double>(negative ? -s : s);
}
