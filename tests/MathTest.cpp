// The rules' own sine, cosine and fourth power: the points they must hit to
// the bit, inputs at the edges of the float range, and the level builder's
// powers. The exhaustive comparison with an exact reference is in
// exact/ExactMathTest.cpp, where the quad-precision library is available.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/FourthPower.h"
#include "math/Trigonometry.h"
#include "random/Random.h"
#include "world/Spells.h"

namespace {

TEST(Trigonometry, HitsTheExactPointsToTheBit) {
  const struct {
    float x;
    float sine;
    float cosine;
  } cases[] = {
      {0.0f, 0.0f, 1.0f},
      {3.1415927f, -8.74227766e-08f, -1.0f},
      {1.5707964f, 1.0f, -4.37113883e-08f},
      {6.2831855f, 1.74845553e-07f, 1.0f},
      {1e-20f, 1e-20f, 1.0f},
      {-3.1415927f, 8.74227766e-08f, -1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sine(c.x), c.sine) << c.x;
    EXPECT_EQ(cosine(c.x), c.cosine) << c.x;
  }
  EXPECT_TRUE(std::signbit(sine(-0.0f)));
  EXPECT_EQ(cosine(-0.0f), 1.0f);
  const float tiniest = std::numeric_limits<float>::denorm_min();
  EXPECT_EQ(sine(tiniest), tiniest);
  EXPECT_EQ(sine(-tiniest), -tiniest);
}

TEST(Trigonometry, StaysFiniteAndWithinOneForEveryMagnitude) {
  const float max = std::numeric_limits<float>::max();
  const float extremes[] = {std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            0.785398185f,  // Pi / 4, where the quarter turns meet
                            1e5f,
                            411774.8f,  // about where huge angles start to be wrapped
                            411775.0f,
                            1e7f,
                            16777216.0f,
                            1e10f,
                            1e20f,
                            1e30f,
                            max};
  for (const float magnitude : extremes) {
    for (const float x : {magnitude, -magnitude}) {
      for (const float v : {sine(x), cosine(x)}) {
        EXPECT_TRUE(std::isfinite(v)) << x;
        EXPECT_LE(std::fabs(v), 1.0f) << x;
      }
    }
    EXPECT_EQ(sine(-magnitude), -sine(magnitude)) << magnitude;
    EXPECT_EQ(cosine(-magnitude), cosine(magnitude)) << magnitude;
  }
}

// One ulp of float at v, as the distance to the next float away from zero.
double ulpAt(double v) {
  const float f = static_cast<float>(std::fabs(v));
  return static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()) - f);
}

TEST(Trigonometry, AgreesWithTheDoubleSineWithinAnUlpInEveryQuadrant) {
  // A coarse check that also runs where no exact reference is built: the
  // double library functions are far more precise than a float ulp.
  int checked = 0;
  for (float m = 1e-3f; m < 1e5f; m = m * 1.0002f + 1e-3f) {
    for (const float x : {m, -m}) {
      const double x64 = static_cast<double>(x);
      ASSERT_LE(std::fabs(sine(x) - std::sin(x64)), ulpAt(std::sin(x64))) << x;
      ASSERT_LE(std::fabs(cosine(x) - std::cos(x64)), ulpAt(std::cos(x64))) << x;
      ++checked;
    }
  }
  EXPECT_GT(checked, 50000);
}

TEST(Trigonometry, DirectionsFromTurnsMeasureFromPlusYTowardsPlusX) {
  const struct {
    float turn;
    float x;
    float y;
  } cases[] = {{0.0f, 0.0f, 1.0f}, {0.25f, 1.0f, -4.37113883e-08f}, {0.5f, -8.74227766e-08f, -1.0f}};
  for (const auto& c : cases) {
    const float a = turnAngle(c.turn);
    EXPECT_EQ(sine(a), c.x) << c.turn;
    EXPECT_EQ(cosine(a), c.y) << c.turn;
  }
}

TEST(FourthPower, BuildsTheLevelFiveBridgeFromTheSamePowersAsEver) {
  // x^4 for x = a * 0.1f, a = 0..75: every height of the bridge's swell.
  const float expected[76] = {
      0.0f,         0.000100000005f, 0.00160000008f, 0.00810000114f, 0.0256000012f, 0.0625f,     0.129600018f,
      0.240099981f, 0.409600019f,    0.656100094f,   1.0f,           1.46410012f,   2.07360029f, 2.85610056f,
      3.8415997f,   5.0625f,         6.55360031f,    8.35210133f,    10.4976015f,   13.0320997f, 16.0f,
      19.4481049f,  23.425602f,      27.9840984f,    33.1776047f,    39.0625f,      45.6976089f, 53.144104f,
      61.4655952f,  70.7281113f,     81.0f,          92.3521194f,    104.857605f,   118.592094f, 133.633621f,
      150.0625f,    167.961624f,     187.416107f,    208.513596f,    231.344116f,   256.0f,      282.57608f,
      311.169678f,  341.880157f,     374.809631f,    410.0625f,      447.745575f,   487.968231f, 530.841675f,
      576.480164f,  625.0f,          676.52002f,     731.161743f,    789.048218f,   850.305664f, 915.0625f,
      983.449524f,  1055.60034f,     1131.64978f,    1211.73621f,    1296.0f,       1384.58398f, 1477.63391f,
      1575.29626f,  1677.72168f,     1785.0625f,     1897.47351f,    2015.11243f,   2138.13794f, 2266.71216f,
      2401.0f,      2541.16797f,     2687.38599f,    2839.82446f,    2998.65771f,   3164.0625f,
  };
  for (int a = 0; a <= 75; ++a) EXPECT_EQ(fourthPower(static_cast<float>(a) * 0.1f), expected[a]) << a;
}

}  // namespace
