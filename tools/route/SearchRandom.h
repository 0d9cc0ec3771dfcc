// The route finder's own random choices (where to blow, where to cast, which
// of two equal routes to keep), drawn from a generator seeded by --seed.
// Never the game's random source: the rules' draws must stay exactly the
// game's, and the search must give the same result for the same arguments.
#pragma once

#include <cstdint>

// SplitMix64: small, fast, and good enough for picking among choices.
struct SearchRandom {
  uint64_t state = 0;

  uint64_t next() {
    state += 0x9e3779b97f4a7c15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  // A float in [0, 1).
  float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

  // A float in [lo, hi).
  float between(float lo, float hi) { return lo + (hi - lo) * unit(); }
};
