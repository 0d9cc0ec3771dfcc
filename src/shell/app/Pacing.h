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

// The paced frame loop without its window: while `running()`, one `frame()`,
// then sleep out the rest of the budget measured from the last frame start,
// read the next frame's start, and `swap()`. The start is read before the
// swap, so that the time the swap blocks (waiting for the display) counts
// toward the next frame; read after it, every frame would last its budget
// plus the swap. `clock()` gives whole milliseconds, `sleep(ms)` blocks;
// the game hands in the process clock, the tests a scripted one.
template <typename Running, typename Frame, typename Swap, typename Clock, typename Sleep>
void runPacedFrames(Running running, Frame frame, Swap swap, Clock clock, Sleep sleep) {
  double frameStart = static_cast<double>(clock());
  while (running()) {
    frame();
    const int32_t millis = frameSleepMillis(static_cast<double>(clock()) - frameStart);
    if (millis > 0) sleep(millis);
    frameStart = static_cast<double>(clock());
    swap();
  }
}
