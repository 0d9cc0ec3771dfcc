/*
 * Moves the page between its modes and steps whichever run the mode shows. Each frame, pageFrame
 * asks the step clock how many steps are due and spends them on the player's game, the watched
 * run, or the copy that goes on after its end. `showsWatched` outlives the mode, so the start
 * screen still knows which run lies under it. Entering play or watching restarts the clock, or the
 * time spent elsewhere would count as due steps.
 */
#include "modes/Page.h"

#include <utility>

#include "run/RecordedRun.h"
#include "words/PageMessages.h"

namespace {

Run recordedGame(int32_t startLevel) {
  Run run = liveRun(startLevel);
  run.recording = true;
  return run;
}

// The watched run's last frame has played: it goes on without input, as the
// desktop's watcher goes on, while the run itself stays at its last frame
// for its report.
void holdEnd(Page& page) {
  const Run& run = *page.watched;
  // Without a check line the verdict stays the empty text watchText left.
  if (page.watchedCheck) page.watchedVerdict = verdict(*page.watchedCheck, run);
  page.afterEnd = copySnapshot(run.state);
  page.endSteps = 0;
  page.mode = PageMode::Ended;
}

}  // namespace

void openPage(Page& page, int32_t startLevel) {
  page = Page{};
  page.startLevel = startLevel;
  page.game = recordedGame(startLevel);
  for (int32_t slot = 0; slot < MaxPads; ++slot) page.pads[static_cast<size_t>(slot)] = padReader(slot);
}

bool gamePlayed(const Page& page) { return page.game.frame > 0; }

bool watchEnded(const Page& page) {
  // A watched run left early by openStart also has `showsWatched` set, but no `afterEnd`, so it
  // does not count as ended.
  return page.mode == PageMode::Start && page.showsWatched && page.afterEnd.has_value();
}

void newGame(Page& page, double nowMillis) {
  page.game = recordedGame(page.startLevel);
  page.pending.clear();  // a new game holds nothing, so it owes no releases
  page.held = HeldControls{};
  page.touch = TouchTracker{};
  playOn(page, nowMillis);
}

void playOn(Page& page, double nowMillis) {
  page.mode = PageMode::Playing;
  page.showsWatched = false;
  restartSteps(page.clock, nowMillis);
}

void openStart(Page& page) {
  // The releases this adds to `pending` wait there while nothing steps, and reach the game at its
  // first step once play goes on.
  letGoOfEverything(page);
  page.mode = PageMode::Start;
}

void letGoOfEverything(Page& page) {
  cancelAllTouches(page.touch, page.held, page.pending);
  dropDevices(page.held, AllDevices, page.pending);
}

// `showsWatched` and `afterEnd` are kept, so the start screen lies over the last state drawn.
void leaveEnd(Page& page) { page.mode = PageMode::Start; }

bool watchText(Page& page, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error) {
  EventsFile file;
  EventsError refused;
  if (!parseEventsFile(eventsText, file, refused)) {
    error = notARunText(name, refused);
    return false;
  }
  // Read now, because the next line moves the file away.
  const bool noEvents = file.events.empty();
  Replay replay = replayOf(std::move(file));
  if (replay.frames == 0) {
    error = nothingToWatchText(name, noEvents);
    return false;
  }
  // The player's game waits behind, its pending input (the releases of the
  // keys it held) kept for when it goes on.
  page.watched = replayRun(std::move(replay));
  page.watchedName = name;
  page.watchedCheck = findCheck(eventsText);
  page.watchedVerdict.clear();
  // A leftover end from an earlier run would be drawn by drawnPlay in place of the new one.
  page.afterEnd.reset();
  page.showsWatched = true;
  page.mode = PageMode::Watching;
  restartSteps(page.clock, nowMillis);
  return true;
}

void escapeInput(Page& page, bool fullscreen) {
  if (page.mode == PageMode::Ended)
    leaveEnd(page);
  else if (!fullscreen && page.mode != PageMode::Start)
    openStart(page);
}

int32_t pageFrame(Page& page, double nowMillis) {
  if (page.mode == PageMode::Start) return 0;
  const int32_t steps = takeDueSteps(page.clock, nowMillis);
  // The mode can change between two steps of one frame: with 4 steps due and the watched run's
  // last frame at the second, the other 2 already step `afterEnd`. Reaching the start screen ends
  // the loop.
  for (int32_t i = 0; i < steps && page.mode != PageMode::Start; ++i) {
    switch (page.mode) {
      case PageMode::Playing:
        stepRun(page.game, page.pending);
        // The first step of a frame takes all the waiting input; any further steps in that frame
        // get none.
        page.pending.clear();
        break;
      case PageMode::Watching:
        // The page's own input is not the watched run's.
        stepRun(*page.watched);
        if (sourcePlayed(*page.watched)) holdEnd(page);
        break;
      case PageMode::Ended:
        stepSnapshot(*page.afterEnd, {});
        if (++page.endSteps >= EndHeldSteps) leaveEnd(page);
        break;
      case PageMode::Start:
        break;
    }
  }
  return steps;
}

int64_t drawClockMillis(const Page& page, double nowMillis) {
  return page.reducedMotion ? 0 : static_cast<int64_t>(nowMillis);
}

const PlayState& drawnPlay(const Page& page) {
  // The continued copy comes first, since shownRun stays at the watched run's last frame. The
  // reference points into `page` and follows its changes.
  if (page.showsWatched && page.afterEnd) return page.afterEnd->play;
  return shownRun(page).state.play;
}

bool savedRunText(const Page& page, std::string& text, std::string& error) {
  if (!gamePlayed(page)) {
    error = NothingPlayedText;
    return false;
  }
  if (!recordedText(page.game, text, error)) return false;
  text += checkLine(page.game);
  return true;
}

const Run& shownRun(const Page& page) {
  return page.showsWatched && page.watched ? *page.watched : page.game;
}
