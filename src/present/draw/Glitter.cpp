#include "draw/Glitter.h"

int32_t glitterStep(int64_t clockMillis) {
  // The clock is taken as a 32-bit signed count, as the pattern always was.
  const int32_t c = static_cast<int32_t>(static_cast<uint32_t>(clockMillis));
  return static_cast<int32_t>(static_cast<float>(c) * -0.01f);
}

int32_t glitterOffsetAtStep(int32_t x, int32_t y, int32_t step) {
  // Two's-complement arithmetic, done unsigned so that it cannot overflow.
  const uint32_t h =
      (static_cast<uint32_t>(x) - static_cast<uint32_t>(step)) ^ static_cast<uint32_t>(y) ^ 0x39F58A53u;
  // Once the 32-bit clock has wrapped (after about 25 days) h can be
  // negative; the non-negative remainder keeps the offset within 0..2, so a
  // snow pixel never turns into the wizard or the door.
  const int32_t r = static_cast<int32_t>(h) % 3;
  return r < 0 ? r + 3 : r;
}
