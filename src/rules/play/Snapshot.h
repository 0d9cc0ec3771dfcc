// The whole game as one value, for the tools and tests that branch, replay or
// measure from one moment: the play state with its own copy of the world (the
// grid, every list and every entity as its kind) and the random state that
// the rules draw from next. The game itself never takes or restores one.
#pragma once

#include <cstdint>

#include "play/PlayState.h"

struct Snapshot {
  PlayState play;
  uint64_t random = 0;  // randomState at the moment taken
};

// A copy of a whole play state that shares nothing with it.
PlayState copyPlay(const PlayState& play);

// The game as it stands now, randomState included.
Snapshot takeSnapshot(const PlayState& play);

// Puts the game back as `snapshot` holds it: `play` becomes a copy of its play
// state (the world's lists keep their storage where it is large enough, so a
// restore that repeats allocates only for the entities) and randomState its
// random state. This writes the random source, which otherwise only the level
// builders do: a tool or a test goes back in time, the game never does.
void restoreSnapshot(const Snapshot& snapshot, PlayState& play);
