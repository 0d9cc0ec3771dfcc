#include "math/Trigonometry.h"

#include <cmath>

namespace {

// Pi / 2 in three parts, each exactly a double. The first two carry 33
// significant bits, so that n times them is exact for every |n| < 2^20 and
// the first subtraction from a float loses nothing; the third is the rest,
// rounded. Together they hold Pi / 2 to about 2^-120.
constexpr double HalfPiHigh = 0x1.921fb544p+0;
constexpr double HalfPiMiddle = 0x1.0b4611a6p-34;
constexpr double HalfPiLow = 0x1.3198a2e037073p-69;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;

// Angles beyond this (radians, 2^16 turns of the double nearest 2 Pi) are
// first brought within it by the exact remainder, so that the quarter turns
// counted below stay far under 2^20. No angle the game draws comes near: the
// remainder only keeps huge inputs finite and within [-1, 1].
constexpr double WrapTurns = 0x1.921fb54442d18p+2 * 65536.0;

// Taylor terms 1 / k! with alternating signs. Over |r| <= Pi / 4 the first
// term left out is below 2^-58 of the result, for sine and cosine alike.
constexpr double S3 = -1.0 / 6.0;
constexpr double S5 = 1.0 / 120.0;
constexpr double S7 = -1.0 / 5040.0;
constexpr double S9 = 1.0 / 362880.0;
constexpr double S11 = -1.0 / 39916800.0;
constexpr double S13 = 1.0 / 6227020800.0;
constexpr double S15 = -1.0 / 1307674368000.0;
constexpr double S17 = 1.0 / 355687428096000.0;
constexpr double C4 = 1.0 / 24.0;
constexpr double C6 = -1.0 / 720.0;
constexpr double C8 = 1.0 / 40320.0;
constexpr double C10 = -1.0 / 3628800.0;
constexpr double C12 = 1.0 / 479001600.0;
constexpr double C14 = -1.0 / 87178291200.0;
constexpr double C16 = 1.0 / 20922789888000.0;

double sinePolynomial(double r) {
  const double z = r * r;
  const double p = S3 + z * (S5 + z * (S7 + z * (S9 + z * (S11 + z * (S13 + z * (S15 + z * S17))))));
  return r + r * z * p;
}

double cosinePolynomial(double r) {
  const double z = r * r;
  const double q = C4 + z * (C6 + z * (C8 + z * (C10 + z * (C12 + z * (C14 + z * C16)))));
  // 1 - z / 2 rounds; the part it lost is exact and goes back in with the
  // small terms, which keeps the sum within half a double ulp or so.
  const double h = 0.5 * z;
  const double w = 1.0 - h;
  return w + (((1.0 - w) - h) + z * z * q);
}

// The sine of x plus `quarters` quarter turns, x >= 0: the argument reduced
// to r in [-Pi / 4, Pi / 4] and n quarter turns, then the polynomial that the
// quadrant of n + quarters names.
float quarterTurned(float x, double quarters) {
  const double a = std::fmod(static_cast<double>(x), WrapTurns);
  const double n = std::floor(a * TwoOverPi + 0.5);
  const double r = ((a - n * HalfPiHigh) - n * HalfPiMiddle) - n * HalfPiLow;
  const double q = n + quarters;
  const double quadrant = q - 4.0 * std::floor(q * 0.25);  // 0..3, in a double so a NaN stays harmless
  double v;
  if (quadrant == 0.0) {
    v = sinePolynomial(r);
  } else if (quadrant == 1.0) {
    v = cosinePolynomial(r);
  } else if (quadrant == 2.0) {
    v = -sinePolynomial(r);
  } else {
    v = -cosinePolynomial(r);
  }
  return static_cast<float>(v);
}

}  // namespace

// Both work on |x| so that the sine is odd and the cosine even to the bit,
// and the sine of -0 is -0.
float sine(float x) {
  const float s = quarterTurned(std::fabs(x), 0.0);
  return std::signbit(x) ? -s : s;
}

float cosine(float x) { return quarterTurned(std::fabs(x), 1.0); }
