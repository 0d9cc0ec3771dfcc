// Which frames of a run become the pictures of a clip, and how long each is
// shown. A clip takes a stretch of the run (a frame range, the frames spent
// on one level, or both), a picture every few frames, fewer where no input
// comes for a while (the waits), and shows every picture for the same time,
// so the waits pass faster than the play around them.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "events/EventsFile.h"
#include "world/Grid.h"

// The game's steps a second, as a whole number for the clip's timing.
inline constexpr int64_t FramesPerSecond = static_cast<int64_t>(StepsPerSecond);
static_assert(static_cast<float>(FramesPerSecond) == StepsPerSecond,
              "a clip's timing needs whole frames a second");
// A frame this close to an input event is never part of a wait.
inline constexpr int64_t QuietMarginFrames = 60;
// Browsers show a delay under 2 centiseconds as a slow 10.
inline constexpr int32_t MinDelayCentiseconds = 2;
// The last picture stays a while, so that a looping clip shows its end.
inline constexpr int32_t EndHoldCentiseconds = 150;

struct ClipPlan {
  int64_t fromFrame = 0;                                  // the first frame that may be drawn
  int64_t toFrame = std::numeric_limits<int64_t>::max();  // the frame to stop before
  int32_t level = -1;                                     // only frames on this level, when not -1
  int64_t every = 2;                                      // a picture every this many frames
  int64_t quietEvery = 2;                                 // the same in a wait
  int64_t speed = 1;                                      // how many times faster than the game
  std::vector<int64_t> inputFrames;                       // the frames with input events, in order
};

// The input frames of a run's events.
std::vector<int64_t> inputFramesOf(const std::vector<TimedEvent>& events);

// Whether frame `frame` is in a wait: no input within QuietMarginFrames.
bool isQuiet(const ClipPlan& plan, int64_t frame);

// Whether the frame is in the clip's stretch (its frame range, and its
// level after the frame's step when one is asked for).
bool inStretch(const ClipPlan& plan, int64_t frame, int32_t levelAfterStep);

// Whether the frame of the stretch is drawn, given the last frame drawn (-1
// for none yet) and the stretch's last frame, which is always drawn.
bool isPicture(const ClipPlan& plan, int64_t frame, int64_t lastPicture, int64_t lastOfStretch);

// The game's clock at the frame, in milliseconds from its start: what the
// glitter of that frame is drawn with.
inline int64_t clockMillisOfFrame(int64_t frame) { return frame * 1000 / FramesPerSecond; }

// How long picture `k` (from 0) is shown, in centiseconds: `every` frames
// of the game at `speed`, rounded so that the rounding never adds up.
int32_t pictureDelay(const ClipPlan& plan, int64_t k);
