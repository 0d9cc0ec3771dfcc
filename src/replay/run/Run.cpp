/*
 * Plays a game one frame at a time from planned events, live input or both. The makers set the
 * start state and the first split; stepRun then gathers the frame's events, planned before live,
 * gives them to stepSnapshot and counts the frame. playSource repeats this until the source's
 * frames are used up or a step returns false.
 */
#include "run/Run.h"

#include <utility>

Run liveRun(int32_t levelIndex) {
  Run run;
  run.state = freshGame(levelIndex);
  run.startLevel = levelIndex;
  run.splits = {{levelIndex, 0}};
  return run;
}

Run replayRun(Replay replay) {
  Run run;
  run.state = freshGame(replay.level);
  run.startLevel = replay.level;
  run.splits = {{replay.level, 0}};
  run.source = std::move(replay);
  return run;
}

Run runFrom(Snapshot game, int64_t frame, Replay source) {
  Run run;
  run.state = std::move(game);
  run.startLevel = source.level;
  run.frame = frame;
  run.splits = {{run.state.play.levelIndex, frame}};
  run.source = std::move(source);
  return run;
}

bool stepRun(Run& run, std::span<const InputEvent> live) {
  std::vector<InputEvent>& events = run.frameEvents;
  events.clear();
  const std::vector<TimedEvent>& planned = run.source.events;
  // Events of frames already passed (a run that starts part way) are not
  // handed out late.
  while (run.nextEvent < planned.size() && planned[run.nextEvent].frame < run.frame) ++run.nextEvent;
  // An end record can cut events off: with 10 frames, an event planned for frame 12 is not played.
  if (run.frame < run.source.frames) {
    for (; run.nextEvent < planned.size() && planned[run.nextEvent].frame == run.frame; ++run.nextEvent)
      events.push_back(planned[run.nextEvent].event);
  }
  for (const InputEvent& e : live) {
    events.push_back(e);
    if (run.recording) run.recorded.push_back(TimedEvent{static_cast<int32_t>(run.frame), e});
  }
  const bool goesOn = stepSnapshot(run.state, events);
  ++run.frame;
  // A run made by hand, not by the functions above, has no start to split from.
  const int32_t shown = run.state.play.levelIndex;
  // run.frame is already raised here, so a new level shown by the step of frame 99 gets a split at
  // 100.
  if (!run.splits.empty() && shown != run.splits.back().level) run.splits.push_back({shown, run.frame});
  return goesOn;
}

bool sourcePlayed(const Run& run) { return run.frame >= run.source.frames; }

void playSource(Run& run) {
  while (!sourcePlayed(run)) {
    if (!stepRun(run)) return;
  }
}
