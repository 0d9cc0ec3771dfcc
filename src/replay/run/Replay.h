// An events file as a run to play: the level it starts on, how many frames it
// takes, and its events. The one place that says how long a run is, for
// everything that plays a file: the runner, the watchers of the desktop and
// the page, the animation tool and the route finder's prefix (the runner's
// --level and --frames override the file's records).
#pragma once

#include <cstdint>
#include <vector>

#include "events/EventsFile.h"
#include "play/Input.h"

struct Replay {
  int32_t level = 0;               // the level the run starts on
  int64_t frames = 0;              // how many frames the run takes
  std::vector<TimedEvent> events;  // in frame order
};

// The run of a parsed file: its level record, and as many frames as its end
// record says or, without one, up to and including the frame of its last
// event, so that a file written by hand plays every event it holds. Either
// way it stops after the first frame with an Escape, as the game does.
Replay replayOf(EventsFile file);

// Whether the event is the Escape key, which ends a run whatever its action.
bool isEscape(const InputEvent& event);
