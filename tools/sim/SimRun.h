// The headless runner: the game's play logic exactly as the game runs it,
// without a window, driven by an events file, and a report of the state
// that can be compared bit for bit between runs.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "EventsFile.h"
#include "play/PlayState.h"

// Runs `frames` frames from the start of level `level` (the random source as
// at process start), each one the game's frame step with that frame's
// events. Escape ends the run after its frame's update. Returns the number
// of frames run.
int64_t runPlay(PlayState& play, int32_t level, int64_t frames, const std::vector<TimedEvent>& events);

// FNV-1a 64 over little-endian bytes.
struct Fnv1a {
  uint64_t hash = 0xcbf29ce484222325ull;
  void add(uint32_t word);
  void add(float value);
};

// Writes the state after a run, one record per line.
void writeReport(std::ostream& out, const PlayState& play, int64_t framesRun);
