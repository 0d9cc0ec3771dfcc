// The page's pace: the rules step 60 times a second of the page's clock,
// whatever the display's refresh rate, so a 120 or 144 Hz screen draws some
// states twice rather than play faster. A frame that comes late catches up a
// few steps at most; beyond that the game slows down instead of stalling the
// page with a long run of steps.
#pragma once

#include <cmath>
#include <cstdint>

#include "world/Grid.h"  // StepsPerSecond, the rules' own

inline constexpr int32_t MaxStepsPerFrame = 4;
// The page's clock reads fractional milliseconds, and k steps' worth of it
// (k × 1000 / 60 summed in doubles) can come out a hair short of k steps;
// a millionth of a millisecond of slack still counts that step as due.
inline constexpr double StepSlackMillis = 1e-6;

struct StepClock {
  double startMillis = 0.0;  // the clock reading the steps count from
  int64_t stepsTaken = 0;    // steps handed out since then, backlog dropped included
};

// Counts from `nowMillis` with no step due yet: at a start, or after a pause,
// whose time is not made up.
inline void restartSteps(StepClock& clock, double nowMillis) { clock = StepClock{nowMillis, 0}; }

// How many steps a frame at `nowMillis` takes: those the clock has passed
// since the last frame, at most MaxStepsPerFrame, none when it went back.
inline int32_t takeDueSteps(StepClock& clock, double nowMillis) {
  const double elapsed = nowMillis - clock.startMillis;
  const int64_t reached = static_cast<int64_t>(
      std::floor((elapsed + StepSlackMillis) * static_cast<double>(StepsPerSecond) / 1000.0));
  const int64_t due = reached - clock.stepsTaken;
  if (due <= 0) return 0;
  const int64_t taken = due > MaxStepsPerFrame ? MaxStepsPerFrame : due;
  // The backlog past the cap is dropped, not owed to later frames.
  clock.stepsTaken = reached;
  return static_cast<int32_t>(taken);
}
