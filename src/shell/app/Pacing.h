// Frame pacing: each frame sleeps out what is left of its budget.
#pragma once

#include <cstdint>

// The budget of one frame in milliseconds, about 1/60 s.
inline constexpr double FrameBudgetMillis = 16.66666;

// Milliseconds to sleep after a frame whose work took `elapsedMillis`:
// what is left of the budget, truncated to whole milliseconds, never negative.
inline int32_t frameSleepMillis(double elapsedMillis) {
  const double remaining = FrameBudgetMillis - elapsedMillis;
  // Below one millisecond the truncation gives 0 or less: no sleep.
  return remaining >= 1.0 ? static_cast<int32_t>(remaining) : 0;
}
