/*
 * Turns a replay into a clip's pictures in two passes over the same run. findStretch steps the run
 * without drawing to learn the first and last frame wanted. drawClip then starts the run afresh
 * and needs that result, because the last frame is drawn whatever the spacing and takes the end
 * hold as its delay.
 */
#include "ClipDrawing.h"

#include <GL/glew.h>

#include <vector>

#include "draw/DrawPlay.h"
#include "run/Run.h"

Stretch findStretch(const Replay& replay, const ClipPlan& plan, const std::function<void(int64_t)>& tick) {
  Run run = replayRun(replay);
  Stretch stretch;
  while (!sourcePlayed(run) && run.frame < plan.toFrame) {
    // Read before the step, so f numbers the frame about to be played, while the level tested
    // below is the one after it.
    const int64_t f = run.frame;
    stepRun(run);
    if (inStretch(plan, f, run.state.play.levelIndex)) {
      if (stretch.first < 0) stretch.first = f;
      stretch.last = f;
    } else if (stretch.first >= 0) {
      break;  // the level only ever grows: the stretch is over
    }
    if (tick) tick(f);
  }
  return stretch;
}

bool drawClip(const Replay& replay, const ClipPlan& plan, const Stretch& stretch, SpriteRenderer& renderer,
              const OffscreenGl& gl, GifClip& clip, std::string& error,
              const std::function<void(int64_t, int64_t)>& tick) {
  Run run = replayRun(replay);
  int64_t lastPicture = -1;
  int64_t pictures = 0;
  while (run.frame <= stretch.last) {
    const int64_t f = run.frame;
    stepRun(run);
    if (f >= stretch.first && isPicture(plan, f, lastPicture, stretch.last)) {
      glClear(GL_COLOR_BUFFER_BIT);
      drawPlay(run.state.play, clockMillisOfFrame(f), renderer.queue);
      renderer.flush();
      const std::vector<uint8_t> rgba = gl.readRgba();
      // pictures still excludes this one here, which makes it the picture's index from 0.
      const int32_t delay = f == stretch.last ? EndHoldCentiseconds : pictureDelay(plan, pictures);
      if (!addPicture(clip, rgba.data(), delay, error)) {
        error = "frame " + std::to_string(f) + ": " + error;
        return false;
      }
      lastPicture = f;
      pictures += 1;
    }
    if (tick) tick(f, pictures);
  }
  return true;
}
