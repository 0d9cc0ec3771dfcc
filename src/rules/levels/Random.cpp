/*
 * Defines the random state that level building draws from and resets.
 */
#include "levels/Random.h"

uint64_t randomState = InitialRandomSeed;
