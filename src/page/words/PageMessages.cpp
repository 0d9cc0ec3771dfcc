/*
 * Builds the page's sentences from the values handed in, keeping no state. Lengths of play take
 * two forms: playTimeText rounds to whole seconds for running prose, while shownTimeText and
 * finishedLevelText leave the frame count to runTimeText. Level numbers are printed as they are
 * stored.
 */
#include "words/PageMessages.h"

#include "run/RunTime.h"
#include "world/Grid.h"

std::string notARunText(const std::string& name, const EventsError& error) {
  return name + " is not a Snowcaster run\nline " + std::to_string(error.line) + ": " + error.reason;
}

std::string nothingToWatchText(const std::string& name, bool holdsNoEvents) {
  return holdsNoEvents ? name + " holds no events: there is nothing to watch"
                       : name + " ends before its first frame: there is nothing to watch";
}

std::string watchEndedText(const std::string& name, int64_t frames) {
  return "The run you watched, " + name + ", ended after " + playTimeText(frames) + ".";
}

std::string unknownPadText(const std::string& padName) {
  return "This gamepad is not known to the page and plays no part: " + padName +
         ". The page plays with pads the browser gives in the standard layout.";
}

std::string saveNoteText(bool played, int64_t frames) {
  // `frames` is read only once the game is played, so an unplayed game is never described as
  // "under a second" of play.
  return played
             ? "Save this run keeps your own game, " + playTimeText(frames) + " of play, never a watched one."
             : "Save this run keeps your own game, once you have played.";
}

std::string playTimeText(int64_t frames) {
  const auto perSecond = static_cast<int64_t>(StepsPerSecond);
  // Rounding comes before the split into minutes, so "60 s" never appears: at 60 steps a second,
  // 3599 frames give 60 seconds and read "1 min 0 s", while 29 frames give 0.
  const int64_t seconds = (frames + perSecond / 2) / perSecond;  // to the nearest second
  if (seconds == 0) return "under a second";
  const std::string s = std::to_string(seconds % 60) + " s";
  return seconds < 60 ? s : std::to_string(seconds / 60) + " min " + s;
}

std::string shownTimeText(bool watched, const Run& run) {
  return std::string(watched ? "The watched run's time: " : "Your game's time: ") + runTimeText(run.frame) +
         ", on level " + std::to_string(run.state.play.levelIndex);
}

std::string finishedLevelText(const LevelTime& level) {
  return "level " + std::to_string(level.level) + " in " + runTimeText(level.frames);
}
