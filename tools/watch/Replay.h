// An events file played frame by frame exactly as the headless runner plays
// it: the same start state, the same events in the same frames, and the same
// last frame. The window's watcher and the animation tool step it one frame
// at a time and draw in between; the recorder starts where the runner starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EventsFile.h"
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
// event. Either way it stops after the first frame with an Escape, as the
// runner does.
Replay replayOf(EventsFile file);

// Reads and parses the events file at `path` (bounded in size, as every
// tool reads one). On failure returns false with `error` set to one line.
bool readReplay(const std::string& path, Replay& replay, std::string& error);

// Appends the events of frame `frame` to `out`, in file order; frames are
// asked for in order from 0. Frames at or past the run's end have none.
void takeFrameEvents(Replay& replay, int64_t frame, std::vector<InputEvent>& out);

// Whether the event is the Escape key, which ends a run whatever its action.
bool isEscape(const InputEvent& event);
