#include "run/Replay.h"

#include <algorithm>
#include <utility>

bool isEscape(const InputEvent& event) {
  return event.kind == InputEvent::Kind::Key && event.code == KeyEscape;
}

Replay replayOf(EventsFile file) {
  Replay replay;
  replay.level = file.level;
  // Frames count from 0, so a last event in frame 9 makes 10 frames.
  replay.frames = file.hasEnd ? file.end : (file.events.empty() ? 0 : int64_t{file.events.back().frame} + 1);
  const auto escape = std::find_if(file.events.begin(), file.events.end(),
                                   [](const TimedEvent& t) { return isEscape(t.event); });
  // Can only shorten the run: an Escape in frame 3 with an end of 100 gives 4.
  if (escape != file.events.end()) replay.frames = std::min(replay.frames, int64_t{escape->frame} + 1);
  replay.events = std::move(file.events);
  return replay;
}
