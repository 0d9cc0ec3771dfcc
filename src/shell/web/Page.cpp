#include "web/Page.h"

#include <utility>

#include "controls/KeysAndMouse.h"
#include "draw/DrawPlay.h"
#include "run/RecordedRun.h"

namespace {

Run recordedGame(int32_t startLevel) {
  Run run = liveRun(startLevel);
  run.recording = true;
  return run;
}

}  // namespace

void openPage(Page& page, SpriteQueue& queue, int32_t startLevel) {
  page = Page{};
  page.queue = &queue;
  page.startLevel = startLevel;
  page.game = recordedGame(startLevel);
}

bool gamePlayed(const Page& page) { return page.game.frame > 0; }

void newGame(Page& page, double nowMillis) {
  page.game = recordedGame(page.startLevel);
  page.pending.clear();  // a new game holds nothing, so it owes no releases
  page.held = HeldControls{};
  playOn(page, nowMillis);
}

void playOn(Page& page, double nowMillis) {
  page.mode = PageMode::Playing;
  page.showsWatched = false;
  restartSteps(page.clock, nowMillis);
}

void openStart(Page& page) {
  dropDevices(page.held, AllDevices, page.pending);
  page.mode = PageMode::Start;
}

bool watchText(Page& page, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error) {
  EventsFile file;
  if (!parseEventsFile(eventsText, name, file, error)) return false;
  // The player's game waits behind, its pending input (the releases of the
  // keys it held) kept for when it goes on.
  page.watched = replayRun(replayOf(std::move(file)));
  page.showsWatched = true;
  page.mode = sourcePlayed(*page.watched) ? PageMode::Start : PageMode::Watching;
  restartSteps(page.clock, nowMillis);
  return true;
}

void keyInput(Page& page, int32_t key, bool pressed) {
  if (page.mode != PageMode::Playing || key == KeyEscape) return;
  keyboardKey(page.held, key, pressed ? ActionPress : ActionRelease, page.pending);
}

void buttonInput(Page& page, int32_t button, bool pressed, Vec2 worldPoint) {
  if (page.mode != PageMode::Playing) return;
  mouseButton(page.held, button, pressed ? ActionPress : ActionRelease, worldPoint, page.pending);
}

void releaseHeldKeys(Page& page) { dropDevices(page.held, KeyboardDevice | MouseDevice, page.pending); }

int32_t pageFrame(Page& page, double nowMillis) {
  int32_t steps = 0;
  if (page.mode != PageMode::Start) {
    steps = takeDueSteps(page.clock, nowMillis);
    for (int32_t i = 0; i < steps && page.mode != PageMode::Start; ++i) {
      if (page.mode == PageMode::Playing) {
        stepRun(page.game, page.pending);
        page.pending.clear();
      } else {
        // The page's own input is not the watched run's.
        stepRun(*page.watched);
        if (sourcePlayed(*page.watched)) page.mode = PageMode::Start;
      }
    }
  }
  drawPlay(shownRun(page).state.play, static_cast<int64_t>(nowMillis), *page.queue);
  return steps;
}

bool savedRunText(const Page& page, std::string& text, std::string& error) {
  if (!gamePlayed(page)) {
    error = "no run has been played yet";
    return false;
  }
  return recordedText(page.game, text, error);
}

const Run& shownRun(const Page& page) {
  return page.showsWatched && page.watched ? *page.watched : page.game;
}
