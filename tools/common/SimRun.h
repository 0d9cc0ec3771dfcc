// The headless runner: the game's play logic exactly as the game runs it,
// without a window, driven by an events file, and a report of the state
// that can be compared bit for bit between runs.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/Replay.h"
#include "play/PlayState.h"

// Plays `replay` from the start of its level (the random source as at
// process start): each frame the game's frame step with that frame's events,
// for as many frames as the run takes. Escape ends the run after its frame's
// update. Returns the number of frames run.
int64_t runPlay(PlayState& play, Replay replay);

// FNV-1a 64 over little-endian bytes.
struct Fnv1a {
  uint64_t hash = 0xcbf29ce484222325ull;
  void add(uint32_t word);
  void add(float value);
};

// Writes the state after a run, one record per line.
void writeReport(std::ostream& out, const PlayState& play, int64_t framesRun);
