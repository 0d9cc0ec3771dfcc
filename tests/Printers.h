// How the tests print what they compare, so that a failure names what broke:
// floats to the last bit (9 significant digits, doubles 17), positions as
// their two numbers and cell types by name. Only the messages change; every
// comparison stays exact. Every test file is compiled with this header first
// (link_test_program in tests/CMakeLists.txt), so each of them prints
// the same way.
#pragma once

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <ostream>

#include "world/Grid.h"

namespace testing::internal {

template <>
class UniversalPrinter<float> {
 public:
  static void Print(float value, std::ostream* os) {
    *os << std::setprecision(std::numeric_limits<float>::max_digits10) << value;
  }
};

template <>
class UniversalPrinter<double> {
 public:
  static void Print(double value, std::ostream* os) {
    *os << std::setprecision(std::numeric_limits<double>::max_digits10) << value;
  }
};

}  // namespace testing::internal

inline void PrintTo(const Vec2& v, std::ostream* os) {
  *os << std::setprecision(std::numeric_limits<float>::max_digits10) << "(" << v.x << ", " << v.y << ")";
}

inline void PrintTo(const IVec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

inline void PrintTo(CellType type, std::ostream* os) {
  switch (type) {
    case CellType::Empty:
      *os << "Empty";
      return;
    case CellType::Snow:
      *os << "Snow";
      return;
    case CellType::Ground:
      *os << "Ground";
      return;
    case CellType::Goal:
      *os << "Goal";
      return;
    case CellType::Occupied:
      *os << "Occupied";
      return;
  }
  *os << "CellType " << static_cast<uint32_t>(type);
}
