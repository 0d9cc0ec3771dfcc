// A run's splits as players read them: each level the run reached, when, and
// how long it spent there. Everything that shows them (the runner's
// --splits, the recorder and the watcher at their end, the page) makes them
// here from the run's own splits, so they are the same everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/Run.h"

struct LevelTime {
  int32_t level = 0;
  int64_t reached = 0;  // its split: the frame count after which the report first shows it
  int64_t frames = 0;   // its own: up to the next level's split, or for the last up to the run's frame
};

// The levels of the run so far, the one it started on first. A level left
// by a restart is the same level: a restart counts in the level's own time.
std::vector<LevelTime> levelTimes(const Run& run);

// One line for a level:
//   split <level> <reached> <reached as M:SS.hh> <own frames> <own as M:SS.hh>
// for example "split 3 6111 1:41.85 8043 2:14.05".
std::string splitLine(const LevelTime& level);

// The run's split lines, a level a line, each ending in '\n'.
std::string splitLines(const Run& run);
