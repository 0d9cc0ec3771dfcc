// The whole game as one value: the play state with its own copy of the world
// (the grid, every list and every entity as its kind) and the random state
// that the rules draw from next. Every draw of the rules writes the one random
// source, and a level builder may reset it; a game kept as a snapshot carries
// its own state of the source, so that two games can be kept side by side (a
// paused one and a watched file, the route finder's lines of play) and each
// goes on as if it were alone. Nothing outside this file saves or restores the
// source by hand.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "play/Input.h"
#include "play/PlayState.h"

struct Snapshot {
  PlayState play;
  uint64_t random = 0;  // the random state that the game's next draw starts from
};

// A copy of a whole play state that shares nothing with it.
PlayState copyPlay(const PlayState& play);

// A copy of a game kept as a value, its random state included.
Snapshot copySnapshot(const Snapshot& game);

// The game as it stands now, the random source's state included.
Snapshot takeSnapshot(const PlayState& play);

// Puts the game back as `snapshot` holds it: `play` becomes a copy of its play
// state (the world's lists keep their storage where it is large enough, so a
// restore that repeats allocates only for the entities) and the random source
// its random state.
void restoreSnapshot(const Snapshot& snapshot, PlayState& play);

// Makes `into`, a game no longer wanted, a copy of `game` that shares nothing
// with it: the world's lists keep their storage where it is large enough, as
// in a restore, so that a copy into a game kept for it allocates no world.
void copySnapshotInto(const Snapshot& game, Snapshot& into);

// A game as the process starts one, on level `levelIndex`, as a value.
Snapshot freshGame(int32_t levelIndex);

// One frame of a game kept as a value (the frame step of play/Step.h): the
// rules draw from the snapshot's own random state, which afterwards holds
// where the source stands. Returns whether the game goes on.
bool stepSnapshot(Snapshot& game, std::span<const InputEvent> events);

// The world of a level as a fresh game builds it, leaving the random source
// where it stands: for a check that wants a level's content beside a game
// being played.
std::unique_ptr<World> worldAside(int32_t levelIndex);
