// Snow glitter: which of the three snow pictures (offset 0, 1 or 2 from
// SnowSprite) a Snow decoration at (x, y) shows, reshuffled every 100 ms of
// the clock. Only the picture changes; the rules never see it.
#pragma once

#include <cstdint>

// The step of a clock reading in milliseconds; it falls by one every 100 ms.
int32_t glitterStep(int64_t clockMillis);

// The offset of the decoration at (x, y) during a step.
int32_t glitterOffsetAtStep(int32_t x, int32_t y, int32_t step);

inline int32_t glitterOffset(int32_t x, int32_t y, int64_t clockMillis) {
  return glitterOffsetAtStep(x, y, glitterStep(clockMillis));
}
