// A run: one game from the start of a level, what it plays from and what it
// records. Every run is played a frame at a time by stepRun, whoever plays it:
// the desktop game and its recorder, the watchers, the page, the runner, the
// animation tool and the route finder. A run carries its own state of the
// random source, so two runs can be kept side by side (the page's paused game
// and a watched file) and each plays on as if it were alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "events/EventsFile.h"
#include "play/Input.h"
#include "play/Snapshot.h"
#include "run/Replay.h"

// Where a run first shows a level: `frame` is the frame count after which
// its report shows `level` and after one frame fewer does not. The level
// index only grows, so a run has at most one split for each level.
struct Split {
  int32_t level = 0;
  int64_t frame = 0;
};

struct Run {
  Snapshot state;                    // the play state and the random state it draws from next
  int32_t startLevel = 0;            // the level it started on
  int64_t frame = 0;                 // frames stepped so far: the next frame's number
  Replay source;                     // the events it plays from, each in its frame (none for a live game)
  size_t nextEvent = 0;              // the first event of `source` not yet played
  bool recording = false;            // whether the live events it is given are kept
  std::vector<TimedEvent> recorded;  // the live events it was given, each with its frame
  std::vector<InputEvent>
      frameEvents;            // the frame being stepped; keeps its room, so steady frames allocate nothing
  std::vector<Split> splits;  // the level it started on, then each level it reached, in order
};

// A game played live from the fresh start of `levelIndex`, as the process
// starts one. Set `recording` to keep what it is given as an events file.
Run liveRun(int32_t levelIndex);

// An events file's run from the fresh start of its level.
Run replayRun(Replay replay);

// A run that goes on from `game` at frame `frame`, playing `source` (whose
// events are numbered from the same frame 0): the route finder's line of play.
Run runFrom(Snapshot game, int64_t frame, Replay source);

// One frame of the run: the source's events of this frame, then `live` (the
// player's, kept with the frame's number when the run records), then the
// rules' frame step, and a split where the step shows a new level. Past the
// source's end the source gives nothing, and the game goes on with the live
// events alone. Returns false when an Escape ended the game in this frame.
bool stepRun(Run& run, std::span<const InputEvent> live = {});

// Whether the source's frames are all played.
bool sourcePlayed(const Run& run);

// Plays the source to its end, or to the frame whose Escape ends the game.
void playSource(Run& run);
