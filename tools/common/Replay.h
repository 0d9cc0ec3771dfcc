// An events file as a run: the level it starts on, how many frames it takes,
// and its events handed out frame by frame. The one place that says how long
// a run is, for every tool that plays a file: the runner, the window's
// watcher, the animation tool and the route finder's prefix (the runner's
// --level and --frames override the file's records).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/EventsFile.h"
#include "play/Input.h"
#include "play/PlayState.h"

struct Replay {
  int32_t level = 0;               // the level the run starts on
  int64_t frames = 0;              // how many frames the run takes
  std::vector<TimedEvent> events;  // in frame order
  size_t next = 0;                 // the first event not yet handed out
};

// The run of a parsed file: its level record, and as many frames as its end
// record says or, without one, up to and including the frame of its last
// event, so that a file written by hand plays every event it holds. Either
// way it stops after the first frame with an Escape, as the game does.
Replay replayOf(EventsFile file);

// Reads and parses the events file at `path` (bounded in size, as every
// tool reads one). On failure returns false with `error` set to one line.
bool readReplay(const std::string& path, Replay& replay, std::string& error);

// Appends the events of frame `frame` to `out`, in file order; frames are
// asked for in order from 0. Frames at or past the run's end have none.
void takeFrameEvents(Replay& replay, int64_t frame, std::vector<InputEvent>& out);

// Whether the event is the Escape key, which ends a run whatever its action.
bool isEscape(const InputEvent& event);
