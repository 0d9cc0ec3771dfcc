// A deep copy of a game in progress, so that a search can branch: the world
// with its grid, lists and enemies, the player, and the random source that
// the rules draw from. A World cannot be copied as a whole (its enemies are
// owned through pointers to their base), so each enemy is copied as what it is.
#pragma once

#include <cstdint>
#include <memory>

#include "play/PlayState.h"
#include "world/World.h"

// A copy of `world`, enemies included, each of its own kind.
std::unique_ptr<World> cloneWorld(const World& world);

// A copy of a whole play state.
PlayState clonePlay(const PlayState& play);

// A moment of the game to come back to: the play state and the random state.
struct Snapshot {
  PlayState play;
  uint64_t random = 0;
};

// The game as it stands now, randomState included.
Snapshot takeSnapshot(const PlayState& play);

// A copy of the snapshot's play state, with randomState set back to its value.
PlayState resumeSnapshot(const Snapshot& snapshot);
