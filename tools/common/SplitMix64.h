// SplitMix64: a small, fast generator of 64-bit words for the tools' own
// choices (the route finder's branches, the fuzzer's endless input). Never
// the game's random source: a tool's draws must not change what the rules
// draw, and the same seed gives the same words on every machine.
#pragma once

#include <cstdint>

struct SplitMix64 {
  uint64_t state = 0;

  uint64_t next() {
    state += 0x9e3779b97f4a7c15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
};
