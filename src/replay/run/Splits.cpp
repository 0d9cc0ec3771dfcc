/*
 * Works out each level's duration from the run's splits, which mark only where levels begin, and
 * prints one line for each.
 */
#include "run/Splits.h"

#include "run/RunTime.h"

std::vector<LevelTime> levelTimes(const Run& run) {
  std::vector<LevelTime> levels;
  levels.reserve(run.splits.size());
  for (size_t i = 0; i < run.splits.size(); ++i) {
    const Split& s = run.splits[i];
    // The last level is still open and ends at the run's current frame: splits at 0 and 600 in a
    // run at 900 give 600 and 300.
    const int64_t until = i + 1 < run.splits.size() ? run.splits[i + 1].frame : run.frame;
    levels.push_back({s.level, s.frame, until - s.frame});
  }
  return levels;
}

std::string splitLine(const LevelTime& level) {
  return "split " + std::to_string(level.level) + ' ' + std::to_string(level.reached) + ' ' +
         runTimeText(level.reached) + ' ' + std::to_string(level.frames) + ' ' + runTimeText(level.frames) +
         '\n';
}

std::string splitLines(const Run& run) {
  std::string text;
  for (const LevelTime& level : levelTimes(run)) text += splitLine(level);
  return text;
}
