// The report of a run: the state a game is in, one record per line, which
// can be compared bit for bit between runs, builds and platforms. The runner
// prints it after a file's run, the recorder and the watcher after theirs,
// the page on request; the golden reports of the tests are made of it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "play/Snapshot.h"
#include "run/Run.h"

// FNV-1a 64 over little-endian bytes.
struct Fnv1a {
  uint64_t hash = 0xcbf29ce484222325ull;
  void add(uint32_t word);
  void add(float value);
  void addBytes(std::string_view bytes);
};

// Writes the state of `game` after `framesRun` frames, one record per line.
void writeReport(std::ostream& out, const Snapshot& game, int64_t framesRun);

// The same for a run, after the frames it has stepped.
void writeReport(std::ostream& out, const Run& run);
std::string reportText(const Run& run);
