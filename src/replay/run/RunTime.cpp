/*
 * Formats a frame count with integer arithmetic alone, so no float rounding can reach the text.
 */
#include "run/RunTime.h"

#include <cinttypes>
#include <cstdio>

#include "world/Grid.h"

namespace {

constexpr int64_t FramesPerSecond = static_cast<int64_t>(StepsPerSecond);
static_assert(static_cast<float>(FramesPerSecond) == StepsPerSecond,
              "a run's time needs whole frames a second");
constexpr int64_t SecondsPerMinute = 60;
constexpr int64_t HundredthsPerSecond = 100;

}  // namespace

std::string runTimeText(int64_t frames) {
  // Whole seconds first, so that no product can overflow for any frame count.
  const int64_t seconds = frames / FramesPerSecond;
  // The remainder is less than one second, so this stays below 100: at 60 steps a second, 100
  // frames leave 40, giving 66 and "0:01.66".
  const int64_t hundredths = frames % FramesPerSecond * HundredthsPerSecond / FramesPerSecond;
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ".%02" PRId64, seconds / SecondsPerMinute,
                seconds % SecondsPerMinute, hundredths);
  return text;
}
