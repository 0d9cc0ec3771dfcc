// A clip drawn from a run: the run played with the game's own frame step, and
// the frames the plan picks drawn with the game's renderer into an offscreen
// framebuffer and added to a GIF, each shown for the time the plan gives it.
// The tool and its tests draw through these alone, so what the tests check
// of a clip is what the tool writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ClipPlan.h"
#include "GifClip.h"
#include "common/OffscreenGl.h"
#include "gl/SpriteRenderer.h"
#include "run/Replay.h"

// The frames of a run that are the clip's stretch, the first to the last.
struct Stretch {
  int64_t first = -1;  // -1 when no frame of the run is in the stretch
  int64_t last = -1;
};

// Plays the run without drawing to find its stretch. `tick` is called after
// every frame with the frame's number, for progress.
Stretch findStretch(const Replay& replay, const ClipPlan& plan, const std::function<void(int64_t)>& tick);

// Plays the run again to the stretch's last frame and adds each frame the
// plan picks to `clip` as the screen shows it after the frame's step, with
// the glitter of the frame's clock: every picture for its plan's delay, the
// last held EndHoldCentiseconds. `tick` is called after every frame with the
// frame's number and the pictures so far. False, with `error` naming the
// frame, when a picture cannot be added.
bool drawClip(const Replay& replay, const ClipPlan& plan, const Stretch& stretch, SpriteRenderer& renderer,
              const OffscreenGl& gl, GifClip& clip, std::string& error,
              const std::function<void(int64_t, int64_t)>& tick);
