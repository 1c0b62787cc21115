// The constants of zk_sin's quick evaluation (zk_math.cpp), shared with the engine's evaluation of
// many sines at once, which takes the same steps lane by lane and so gives the same bits.
#pragma once

namespace zk_sin_quick {

// Adding 1.5·2^52 leaves round-to-nearest-even(v) in the low mantissa bits, for |v| < 2^51.
inline constexpr double kRound = 0x1.8p52;
// π/2 in pieces of 24 bits: k·piece is exact for k < 2^29, and eight pieces carry 192 bits, enough for
// the worst cancellation below 2^50. The quick evaluation takes the first three.
inline constexpr double kPio2Parts[8] = {0x1.921fb6p+0,    -0x1.777a5cp-25, -0x1.ee59dap-50, 0x1.98a2ep-77,
                                         0x1.b839a2p-104, 0x1.481270p-130, 0x1.114cfap-156, -0x1.c5fefap-182};
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
inline constexpr double kPio4 = 0x1.921fb54442d18p-1;
// Arguments at or beyond this magnitude take the careful evaluation only.
inline constexpr double kQuickLimit = 0x1p28;
// The reduction's error per unit of k, and the quick result's error relative to it.
inline constexpr double kReductionError = 0x1p-75;
inline constexpr double kResultError = 0x1p-62;
// (sin b - b) / b^3 and (cos b - 1) / b^2 as polynomials in z = b^2, lowest term first.
inline constexpr double kSinPoly[4] = {-0x1.5555555555555p-3, 0x1.1111111111111p-7, -0x1.a01a01a01a01ap-13,
                                       0x1.71de3a556c734p-19};
inline constexpr double kCosPoly[4] = {-0.5, 0x1.5555555555555p-5, -0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-16};

}  // namespace zk_sin_quick
