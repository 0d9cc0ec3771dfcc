/*
 * Holds the one generator state; its start is nonzero because xorshift64 maps zero to zero.
 */
#include "random/Random.h"

uint64_t randomState = InitialRandomSeed;
