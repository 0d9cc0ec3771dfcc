#include "math/FourthPower.h"

// x * x is exact in a double (24 + 24 bits), so only the second product and
// the conversion round. Float (x * x) * (x * x) would round three times and
// misses on many of the level builders' inputs.
float fourthPower(float x) {
  const double square = static_cast<double>(x) * static_cast<double>(x);
  return static_cast<float>(square * square);
}
