/*
 * Measures time on the steady clock, so a change of the system's time cannot make it jump or run
 * backwards.
 */
#include "app/Clock.h"

#include <chrono>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Read once, during static initialisation, before main runs.
const SteadyClock::time_point processStart = SteadyClock::now();

}  // namespace

int64_t processClockMillis() {
  const auto elapsed = SteadyClock::now() - processStart;
  // The cast truncates: 1.9 ms reads as 1.
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void sleepMillis(int32_t millis) { std::this_thread::sleep_for(std::chrono::milliseconds(millis)); }
