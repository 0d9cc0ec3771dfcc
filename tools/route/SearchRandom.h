// The route finder's own random choices (where to blow, where to cast, which
// of two equal routes to keep), drawn from a generator seeded by --seed.
// Never the game's random source: the rules' draws must stay exactly the
// game's, and the search must give the same result for the same arguments.
#pragma once

#include <cstdint>

#include "common/SplitMix64.h"

struct SearchRandom {
  SplitMix64 words;

  uint64_t next() { return words.next(); }

  // A float in [0, 1).
  float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

  // A float in [lo, hi).
  float between(float lo, float hi) { return lo + (hi - lo) * unit(); }
};
