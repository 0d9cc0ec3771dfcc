// The one random source of the game. Level building, the snowfall, the spells
// and the enemies all draw from it, so the order of draws is part of how the
// game behaves: a replay of the same inputs gives the same game, bit for bit.
#pragma once

#include <cstdint>

// The state at process start.
inline constexpr uint64_t InitialRandomSeed = 88172645463325252ull;  // 0x139408DCBBF7A44

// The process-wide state of the source; level builders may reset it to a
// fixed value so that their random content comes out the same on every build.
extern uint64_t randomState;

// Marsaglia's xorshift64 with the shift triple (13, 7, 17): the state that
// follows `s`. Pure, so that tests can walk the sequence without the source.
constexpr uint64_t xorshift64(uint64_t s) {
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  return s;
}

// Advances the shared state one step and returns the new value.
inline uint64_t nextRandom() {
  randomState = xorshift64(randomState);
  return randomState;
}

// The number of values a draw can take: 2^23 - 15, so k fits a float exactly.
inline constexpr uint64_t RandomFloatSteps = 8388593;

// The float a draw of k gives, k from 0 to RandomFloatSteps - 1: the float
// nearest k / 8388592, as the float division gives it. For every k the
// product with the double reciprocal rounds to the same float (a test checks
// them all), and a product is far quicker than a division on the snowfall's
// path.
constexpr float unitFloat(uint64_t k) {
  return static_cast<float>(static_cast<double>(k) * (1.0 / static_cast<double>(RandomFloatSteps - 1)));
}

// A float in [0, 1], both ends included: k / 8388592 for k = state mod 8388593.
inline float randomFloat() { return unitFloat(nextRandom() % RandomFloatSteps); }
