/*
 * Turns a parsed events file into a run and hands out its events through a cursor, replay.next,
 * that only moves forward. Asking again for an earlier frame therefore gives nothing.
 */
#include "common/Replay.h"

#include <algorithm>
#include <utility>

#include "common/BoundedRead.h"

bool isEscape(const InputEvent& event) {
  return event.kind == InputEvent::Kind::Key && event.code == KeyEscape;
}

Replay replayOf(EventsFile file) {
  Replay replay;
  replay.level = file.level;
  // Frames count from 0, so a last event on frame 41 with no end record gives 42 frames.
  replay.frames = file.hasEnd ? file.end : (file.events.empty() ? 0 : int64_t{file.events.back().frame} + 1);
  const auto escape = std::find_if(file.events.begin(), file.events.end(),
                                   [](const TimedEvent& t) { return isEscape(t.event); });
  // An Escape can only shorten the run: on frame 10 it leaves at most 11 frames.
  if (escape != file.events.end()) replay.frames = std::min(replay.frames, int64_t{escape->frame} + 1);
  replay.events = std::move(file.events);
  return replay;
}

bool readReplay(const std::string& path, Replay& replay, std::string& error) {
  std::string text;
  if (!readBoundedFile(path, text, error)) return false;
  EventsFile file;
  if (!parseEventsFile(text, path, file, error)) return false;
  // Assigned only after both steps succeed, so a failure leaves the caller's replay as it was.
  replay = replayOf(std::move(file));
  return true;
}

void takeFrameEvents(Replay& replay, int64_t frame, std::vector<InputEvent>& out) {
  const std::vector<TimedEvent>& events = replay.events;
  // Events of frames already passed were skipped by the caller's order; they
  // are not handed out late.
  while (replay.next < events.size() && events[replay.next].frame < frame) ++replay.next;
  // Events after the Escape frame stay in the list but are never handed out.
  if (frame >= replay.frames) return;
  for (; replay.next < events.size() && events[replay.next].frame == frame; ++replay.next)
    out.push_back(events[replay.next].event);
}
