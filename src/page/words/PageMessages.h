// What the page says to the player, in words: why a file cannot be watched,
// the start screen's notices and its note on what "Save this run" keeps, a
// length of play, and a run's time and splits.
#pragma once

#include <cstdint>
#include <string>

#include "events/EventsFile.h"
#include "run/Run.h"
#include "run/Splits.h"

// The reader's reason for a player first: what the file is not, then on a
// line of its own the line of the file and why, for whoever wrote it.
std::string notARunText(const std::string& name, const EventsError& error);

// A file that reads as a run but plays not a frame: it holds no events, or
// its end comes before its first frame.
std::string nothingToWatchText(const std::string& name, bool holdsNoEvents);

// Saving before the player's game has been played.
inline constexpr const char* NothingPlayedText = "no run has been played yet";

std::string watchEndedText(const std::string& name, int64_t frames);

// A pad the browser gives without the standard layout, by its name.
std::string unknownPadText(const std::string& padName);

// Which run "Save this run" keeps: the player's own game, `frames` of it
// once played, never a watched one.
std::string saveNoteText(bool played, int64_t frames);

// A length of play in the start screen's words, such as "1 min 24 s".
std::string playTimeText(int64_t frames);

// The time of the run the start screen is over, the watched one or the
// player's own, and the level it is on: "Your game's time: 1:41.85, on level 3".
std::string shownTimeText(bool watched, const Run& run);

// A level the run finished, with the time it took: "level 2 in 1:35.10".
std::string finishedLevelText(const LevelTime& level);
