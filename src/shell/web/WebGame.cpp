#include "web/WebGame.h"

#include <sstream>
#include <utility>

#include "common/SimRun.h"
#include "draw/DrawPlay.h"
#include "play/Step.h"

namespace {

// The keys whose holding the page keeps, in the order of `held`.
constexpr std::array<int32_t, 4> HeldKeys{KeyA, KeyD, KeyW, KeySpace};

// The slot of a rules key in `held`, or -1.
int heldSlot(int32_t key) {
  for (size_t i = 0; i < HeldKeys.size(); ++i)
    if (HeldKeys[i] == key) return static_cast<int>(i);
  return -1;
}

// One step of the run being played: the input since the last step, kept with
// the step's number, then the rules' frame.
void playStep(WebGame& game, std::vector<InputEvent>& events) {
  for (const InputEvent& e : events)
    game.recorded.push_back(TimedEvent{static_cast<int32_t>(game.runFrames), e});
  stepFrame(game.play, events);
  ++game.runFrames;
  events.clear();
}

// One step of the run being watched: the file's events for it; the page's
// own input is not the run's.
void watchStep(WebGame& game, std::vector<InputEvent>& events) {
  events.clear();
  takeFrameEvents(game.replay, game.replayFrame, events);
  stepFrame(game.play, events);
  ++game.replayFrame;
  events.clear();
  if (game.replayFrame >= game.replay.frames) game.mode = PageMode::Menu;
}

}  // namespace

void showFirstLevel(WebGame& game) { startFreshPlay(game.play, game.startLevel); }

void startRun(WebGame& game, double nowMillis) {
  startFreshPlay(game.play, game.startLevel);
  game.pending.clear();
  game.held = {};
  game.recorded.clear();
  game.hasRun = true;
  game.watched = false;
  game.runFrames = 0;
  game.mode = PageMode::Playing;
  restartSteps(game.clock, nowMillis);
}

void resumeRun(WebGame& game, double nowMillis) {
  if (!game.hasRun) {
    startRun(game, nowMillis);
    return;
  }
  game.mode = PageMode::Playing;
  restartSteps(game.clock, nowMillis);
}

void openMenu(WebGame& game) {
  releaseHeldKeys(game);
  game.mode = PageMode::Menu;
}

bool watchText(WebGame& game, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error) {
  EventsFile file;
  if (!parseEventsFile(eventsText, name, file, error)) return false;
  game.replay = replayOf(std::move(file));
  // A run being played is left behind: what it recorded stays to be saved,
  // but its state is gone, so it cannot go on.
  startFreshPlay(game.play, game.replay.level);
  game.pending.clear();
  game.held = {};
  game.replayFrame = 0;
  game.mode = game.replay.frames > 0 ? PageMode::Watching : PageMode::Menu;
  game.hasRun = false;
  game.watched = true;
  restartSteps(game.clock, nowMillis);
  return true;
}

void keyInput(WebGame& game, int32_t key, bool pressed) {
  if (game.mode != PageMode::Playing) return;
  const int slot = heldSlot(key);
  if (slot < 0 || game.held[slot] == pressed) return;
  game.held[slot] = pressed;
  game.pending.push_back(keyEvent(key, pressed ? ActionPress : ActionRelease));
}

void buttonInput(WebGame& game, int32_t button, bool pressed, double bufferX, double bufferY) {
  if (game.mode != PageMode::Playing) return;
  const WebSpriteRenderer& view = game.renderer;
  if (view.width <= 0 || view.height <= 0) return;
  // The point is taken now, from the view the player sees at this moment.
  const Vec2 point =
      screenToWorld(bufferX, bufferY, view.width, view.height, view.queue.scale, view.queue.offset);
  game.pending.push_back(mouseEvent(button, pressed ? ActionPress : ActionRelease, point));
}

void releaseHeldKeys(WebGame& game) {
  for (size_t i = 0; i < HeldKeys.size(); ++i) {
    if (!game.held[i]) continue;
    game.held[i] = false;
    game.pending.push_back(keyEvent(HeldKeys[i], ActionRelease));
  }
}

int32_t pageFrame(WebGame& game, double nowMillis) {
  int32_t steps = 0;
  if (game.mode != PageMode::Menu) {
    steps = takeDueSteps(game.clock, nowMillis);
    for (int32_t i = 0; i < steps && game.mode != PageMode::Menu; ++i) {
      if (game.mode == PageMode::Playing)
        playStep(game, game.pending);
      else
        watchStep(game, game.pending);
    }
  }
  drawPlay(game.play, static_cast<int64_t>(nowMillis), game.renderer.queue);
  game.renderer.flush();
  return steps;
}

bool runText(const WebGame& game, std::string& text, std::string& error) {
  if (game.runFrames == 0) {
    error = "no run has been played yet";
    return false;
  }
  return formatEventsFile(game.startLevel, game.runFrames, game.recorded, text, error);
}

std::string stateReport(const WebGame& game) {
  std::ostringstream out;
  writeReport(out, game.play, game.watched ? game.replayFrame : game.runFrames);
  return out.str();
}
