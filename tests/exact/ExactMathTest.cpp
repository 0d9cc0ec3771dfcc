// The rules' sine, cosine and fourth power against exact values: every
// angle the random source can name must come out correctly rounded, every
// other float in [0, 2 Pi] within one ulp, and the bridge's powers exactly
// rounded. GCC's quad precision, far finer than any float rounding it
// decides, decides every value that double precision leaves in doubt.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "math/FourthPower.h"
#include "math/Trigonometry.h"
#include "random/Random.h"
#include "world/Spells.h"

namespace {

__extension__ typedef __float128 Quad;  // GCC's quad precision, which -Wpedantic would flag

// The 2^32 angles [0, 2 Pi] holds, as far as the sweep below walks them.
constexpr uint32_t TwoPiBits = 0x40C90FDBu;  // the float 6.2831855
// Every this many floats in [0, 2 Pi] the sweep takes one: about 11 million.
constexpr uint32_t SweepStride = 97;

float fromBits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// How far the exact value v lies from the nearest rounding midpoint around
// its float, in ulps of that float: 0.5 for a float itself, near 0 where a
// reference slightly off could round the other way.
template <typename Real>
Real midpointMargin(Real v) {
  const float f = static_cast<float>(v);
  const auto below = static_cast<Real>(std::nextafter(f, -std::numeric_limits<float>::infinity()));
  const auto above = static_cast<Real>(std::nextafter(f, std::numeric_limits<float>::infinity()));
  const auto at = static_cast<Real>(f);
  const Real toLower = (v - (at + below) / 2) / (at - below);
  const Real toUpper = ((at + above) / 2 - v) / (above - at);
  return std::min(toLower < 0 ? -toLower : toLower, toUpper < 0 ? -toUpper : toUpper);
}

// The float nearest an exact sine or cosine, and the margin of that value.
struct Rounding {
  float value;
  Quad margin;
};

// Where the library's double sine or cosine lies further than this from
// every midpoint (in ulps of the float) it rounds as the exact value does:
// it is off by a few double ulps, some billionths of a float ulp. The rest,
// about one value in five hundred, is decided in quad precision, which
// costs a hundred times as much.
constexpr double DoubleDecides = 1.0e-3;

// Rounds the exact value of a function at x, given in double (`inDouble`)
// and in quad precision (`inQuad`); the margins that come out of double
// precision are all above DoubleDecides, so the least margin of a test is
// always a quad one.
template <typename InDouble, typename InQuad>
Rounding correctlyRounded(float x, InDouble inDouble, InQuad inQuad) {
  const double d = inDouble(static_cast<double>(x));
  const double margin = midpointMargin(d);
  if (margin > DoubleDecides) return {static_cast<float>(d), static_cast<Quad>(margin)};
  const Quad q = inQuad(static_cast<Quad>(x));
  return {static_cast<float>(q), midpointMargin(q)};
}

Rounding exactSine(float x) {
  return correctlyRounded(
      x, [](double v) { return std::sin(v); }, sinq);
}
Rounding exactCosine(float x) {
  return correctlyRounded(
      x, [](double v) { return std::cos(v); }, cosq);
}

// What one slice of the work found.
struct Tally {
  uint64_t checked = 0;
  uint64_t wrong = 0;         // for the drawn angles: not the correctly rounded float
  uint64_t offByOne = 0;      // for the sweep: a neighbour of it
  uint64_t beyondOneUlp = 0;  // for the sweep: further off than that
  Quad leastMargin = 1;
  float firstBad = 0;
};

// Splits [0, count) over the machine's cores (eight at most) and adds up
// what `slice(begin, end)` reports for each part.
Tally acrossThreads(uint64_t count, const std::function<Tally(uint64_t, uint64_t)>& slice) {
  const uint64_t parts = std::clamp<uint64_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<Tally> tallies(parts);
  std::vector<std::thread> threads;
  for (uint64_t p = 0; p < parts; ++p) {
    threads.emplace_back([&, p] { tallies[p] = slice(count * p / parts, count * (p + 1) / parts); });
  }
  for (std::thread& t : threads) t.join();
  Tally total;
  for (const Tally& t : tallies) {
    total.checked += t.checked;
    total.wrong += t.wrong;
    total.offByOne += t.offByOne;
    total.beyondOneUlp += t.beyondOneUlp;
    total.leastMargin = std::min(total.leastMargin, t.leastMargin);
    if (total.firstBad == 0) total.firstBad = t.firstBad;
  }
  return total;
}

TEST(ExactTrigonometry, EveryDrawnAngleIsCorrectlyRounded) {
  const Tally t = acrossThreads(RandomFloatSteps, [](uint64_t begin, uint64_t end) {
    Tally s;
    for (uint64_t k = begin; k < end; ++k) {
      const float a = turnAngle(unitFloat(k));
      const Rounding exactSin = exactSine(a);
      const Rounding exactCos = exactCosine(a);
      s.checked += 2;
      const bool bad = sine(a) != exactSin.value || cosine(a) != exactCos.value;
      s.wrong += bad;
      if (bad && s.firstBad == 0) s.firstBad = a;
      s.leastMargin = std::min({s.leastMargin, exactSin.margin, exactCos.margin});
    }
    return s;
  });
  EXPECT_EQ(t.checked, 2 * RandomFloatSteps);
  EXPECT_EQ(t.wrong, 0u) << "first at " << t.firstBad;
  // Quad precision is good to about 1e-26 of a float ulp here; an exact value
  // this far from every midpoint cannot have been rounded the wrong way.
  EXPECT_GT(t.leastMargin, Quad(1.5e-8)) << static_cast<double>(t.leastMargin);
  std::printf("closest approach to a midpoint: %.3g ulp\n", static_cast<double>(t.leastMargin));
}

TEST(ExactTrigonometry, EveryOtherAngleUpToAFullTurnIsWithinOneUlp) {
  const Tally t = acrossThreads(TwoPiBits / SweepStride + 1, [](uint64_t begin, uint64_t end) {
    Tally s;
    for (uint64_t i = begin; i < end; ++i) {
      const float x = fromBits(static_cast<uint32_t>(i * SweepStride));
      const float exact[] = {exactSine(x).value, exactCosine(x).value};
      const float got[] = {sine(x), cosine(x)};
      for (int j = 0; j < 2; ++j) {
        const float rounded = exact[j];
        ++s.checked;
        if (got[j] == rounded) continue;
        const bool neighbour =
            got[j] == std::nextafter(rounded, 2.0f) || got[j] == std::nextafter(rounded, -2.0f);
        s.offByOne += neighbour;
        s.beyondOneUlp += !neighbour;
        if (!neighbour && s.firstBad == 0) s.firstBad = x;
      }
    }
    return s;
  });
  EXPECT_EQ(t.beyondOneUlp, 0u) << "first at " << t.firstBad;
  std::printf("%llu values, %llu one ulp off\n", static_cast<unsigned long long>(t.checked),
              static_cast<unsigned long long>(t.offByOne));
}

TEST(ExactFourthPower, TheBridgesPowersAreCorrectlyRounded) {
  // x^4 of a float has at most 96 significant bits: exact in quad precision.
  for (int a = 0; a <= 75; ++a) {
    const Quad x = static_cast<Quad>(static_cast<float>(a) * 0.1f);
    EXPECT_EQ(fourthPower(static_cast<float>(a) * 0.1f), static_cast<float>(x * x * x * x)) << a;
  }
}

}  // namespace
