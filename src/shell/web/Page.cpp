/*
 * Runs the browser page's game as a small state machine over one Page, whose modes are Start,
 * Playing, Watching and Ended. Keys, buttons, touches and pads become events in the page's pending
 * list only while Playing, though letting go of held controls can add releases in other modes too.
 * pageFrame takes the due steps from the clock, feeds the pending events to the player's game or
 * steps the watched run, then draws. The watched run lives beside the player's game, which can
 * therefore go on later. openPage must come first: it sets the queue that is drawn into and the
 * pad readers.
 */
#include "web/Page.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/KeysAndMouse.h"
#include "draw/DrawPlay.h"
#include "run/RecordedRun.h"

namespace {

// Recording is switched on before the first step, since savedRunText later writes this run out as
// text.
Run recordedGame(int32_t startLevel) {
  Run run = liveRun(startLevel);
  run.recording = true;
  return run;
}

// The reader's "<name>:<line>: <what>" for a player first: what the file is
// not, then where and why.
std::string notARun(const std::string& name, const std::string& readerError) {
  const std::string prefix = name + ":";
  std::string detail = readerError;
  if (readerError.rfind(prefix, 0) == 0) {
    const std::string rest = readerError.substr(prefix.size());
    const size_t colon = rest.find(": ");
    if (colon != std::string::npos) detail = "line " + rest.substr(0, colon) + ": " + rest.substr(colon + 2);
  }
  return name + " is not a Snowcaster run (" + detail + ")";
}

// The watched run's last frame has played: it goes on without input, as the
// desktop's watcher goes on, while the run itself stays at its last frame
// for its report.
void holdEnd(Page& page) {
  const Run& run = *page.watched;
  page.afterEnd = copySnapshot(run.state);
  // pageFrame counts this up to EndHeldSteps, so each watched run's end is held for the full time.
  page.endSteps = 0;
  page.mode = PageMode::Ended;
}

// The end held long enough, or the player went on: the start screen over it.
void showEnd(Page& page) { page.mode = PageMode::Start; }

bool padDown(const PadState& state, PadButton button) { return state.buttons[static_cast<size_t>(button)]; }

// A pad a player holds, as opposed to one resting on a table: a button, a
// stick beyond its dead zone, a trigger past its travel's start.
bool padInUse(const PadState& state) {
  if (!state.connected) return false;
  if (std::any_of(state.buttons.begin(), state.buttons.end(), [](bool b) { return b; })) return true;
  for (const PadAxis a : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY})
    if (std::fabs(state.axes[static_cast<size_t>(a)]) > CursorDeadZone) return true;
  for (const PadAxis a : {PadAxis::LeftTrigger, PadAxis::RightTrigger})
    if (state.axes[static_cast<size_t>(a)] > TriggerLetsGo) return true;
  return false;
}

// The name of the first pad that is there without the standard mapping.
const char* unknownPadName(std::span<const BrowserPad> pads) {
  // The result points at the pad's own name rather than a copy, so padsInput stores it in the page
  // at once.
  for (const BrowserPad& pad : pads)
    if (pad.connected && !pad.standard) return pad.name.data();
  return nullptr;
}

// The end snapshot goes on being drawn after the mode turns to Start, so the start screen lies
// over the watched run's end until playOn clears showsWatched.
const PlayState& drawnPlay(const Page& page) {
  if (page.showsWatched && page.afterEnd) return page.afterEnd->play;
  return shownRun(page).state.play;
}

}  // namespace

// The queue is only pointed to and must outlive the page's use of it.
void openPage(Page& page, SpriteQueue& queue, int32_t startLevel) {
  page = Page{};
  page.queue = &queue;
  page.startLevel = startLevel;
  page.game = recordedGame(startLevel);
  for (int32_t slot = 0; slot < MaxPads; ++slot) page.pads[static_cast<size_t>(slot)] = padReader(slot);
}

bool gamePlayed(const Page& page) { return page.game.frame > 0; }

// afterEnd tells a run watched to its end from one left early: openStart during Watching leaves
// showsWatched set but makes no snapshot.
bool watchEnded(const Page& page) {
  return page.mode == PageMode::Start && page.showsWatched && page.afterEnd.has_value();
}

void newGame(Page& page, double nowMillis) {
  page.game = recordedGame(page.startLevel);
  page.pending.clear();  // a new game holds nothing, so it owes no releases
  page.held = HeldControls{};
  page.touch = TouchTracker{};
  playOn(page, nowMillis);
}

// The game goes on from where it stood, and releases still pending reach it in its first step. The
// clock is restarted because it was not read on the start screen, and that time must not be
// played.
void playOn(Page& page, double nowMillis) {
  page.mode = PageMode::Playing;
  page.showsWatched = false;
  restartSteps(page.clock, nowMillis);
}

// The releases made here wait in the pending list, as no game step runs in Start mode.
void openStart(Page& page) {
  cancelAllTouches(page.touch, page.held, page.pending);
  dropDevices(page.held, AllDevices, page.pending);
  page.mode = PageMode::Start;
}

bool watchText(Page& page, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error) {
  EventsFile file;
  if (!parseEventsFile(eventsText, name, file, error)) {
    error = notARun(name, error);
    return false;
  }
  // Read before the file is moved from below; the error message needs it afterwards.
  const bool noEvents = file.events.empty();
  Replay replay = replayOf(std::move(file));
  if (replay.frames == 0) {
    error = noEvents ? name + " holds no events: there is nothing to watch"
                     : name + " ends before its first frame: there is nothing to watch";
    return false;
  }
  // The player's game waits behind, its pending input (the releases of the
  // keys it held) kept for when it goes on.
  page.watched = replayRun(std::move(replay));
  page.watchedName = name;
  // A snapshot left from an earlier watch would be drawn in place of the new run.
  page.afterEnd.reset();
  page.showsWatched = true;
  page.mode = PageMode::Watching;
  restartSteps(page.clock, nowMillis);
  return true;
}

// Escape is left to escapeInput. A release arriving outside Playing can be ignored after
// openStart, which has already dropped the held keys.
void keyInput(Page& page, int32_t key, bool pressed) {
  if (pressed) useHands(page, Hands::Desk);
  if (page.mode != PageMode::Playing || key == KeyEscape) return;
  keyboardKey(page.held, key, pressed ? ActionPress : ActionRelease, page.pending);
}

// Browsers use Escape to leave fullscreen, so there it does not open the start screen as well.
void escapeInput(Page& page, bool fullscreen) {
  if (page.mode == PageMode::Ended)
    showEnd(page);
  else if (!fullscreen && page.mode != PageMode::Start)
    openStart(page);
}

void buttonInput(Page& page, int32_t button, bool pressed, Vec2 worldPoint) {
  if (pressed) useHands(page, Hands::Desk);
  // The mode is now Start, so the same press returns at the next check and never reaches the game.
  if (page.mode == PageMode::Ended && pressed) showEnd(page);
  if (page.mode != PageMode::Playing) return;
  mouseButton(page.held, button, pressed ? ActionPress : ActionRelease, worldPoint, page.pending);
}

void touchInput(Page& page, TouchPhase phase, int64_t id, TouchTarget target, double x, double y,
                Vec2 point) {
  if (phase == TouchPhase::Start) useHands(page, Hands::Touch);
  if (page.mode == PageMode::Ended && phase == TouchPhase::Start) showEnd(page);
  if (page.mode != PageMode::Playing) return;
  switch (phase) {
    case TouchPhase::Start:
      touchStart(page.touch, page.held, id, target, x, y, point, page.pending);
      break;
    case TouchPhase::Move:
      touchMove(page.touch, page.held, id, target, page.pending);
      break;
    case TouchPhase::End:
      touchEnd(page.touch, page.held, id, x, y, point, page.pending);
      break;
    case TouchPhase::Cancel:
      touchCancel(page.touch, page.held, id, page.pending);
      break;
  }
}

// Unlike escapeInput, this opens the start screen in fullscreen too.
void menuInput(Page& page) {
  if (page.mode == PageMode::Ended)
    showEnd(page);
  else if (page.mode != PageMode::Start)
    openStart(page);
}

void useHands(Page& page, Hands hands) { page.hands = hands; }

void padsInput(Page& page, std::span<const BrowserPad> pads, double nowMillis, const ScreenView& view) {
  // A negative lastPadMillis means no earlier call, giving 0 seconds. Otherwise 16 ms gives 0.016,
  // a clock that went back gives 0, and a long pause is capped so that it does not count in full.
  const double seconds = page.lastPadMillis < 0.0 ? 0.0
                                                  : std::clamp((nowMillis - page.lastPadMillis) / 1000.0, 0.0,
                                                               LongestPadFrameSeconds);
  page.lastPadMillis = nowMillis;
  const char* unknown = unknownPadName(pads);
  page.unknownPad.assign(unknown != nullptr ? unknown : "");

  for (int32_t slot = 0; slot < MaxPads; ++slot) {
    const auto s = static_cast<size_t>(slot);
    // Slots past the end of the span are read as empty states, so their readers still run.
    const PadState now = s < pads.size() ? padStateOf(pads[s]) : PadState{};
    PadState played = now;
    // A reference into the page: the mark lasts across calls, and hides the South press that left
    // the start screen from the game until the button is let go.
    bool& southKept = page.southUntilLetGo[s];
    if (!padDown(now, PadButton::South)) southKept = false;
    if (southKept) played.buttons[static_cast<size_t>(PadButton::South)] = false;

    PadReader& reader = page.pads[s];
    // Outside Playing the reader still follows the buttons, which the wentDown checks below need,
    // but no events are queued.
    if (page.mode == PageMode::Playing)
      readPad(reader, played, seconds, view, page.held, page.pending);
    else
      notePadButtons(reader, played, seconds);
    // This looks at the real state, so a South hidden from the game still counts as use. With
    // several pads in use, the highest slot ends up as lastPad.
    if (padInUse(now)) {
      page.hands = Hands::Pad;
      page.lastPad = slot;
    }

    const bool start = wentDown(reader, PadButton::Start);
    const bool back = wentDown(reader, PadButton::Back);
    const bool south = wentDown(reader, PadButton::South);
    // One switch per slot keeps a single press from both opening and leaving the start screen. The
    // mode is read afresh for each slot.
    switch (page.mode) {
      case PageMode::Playing:
      case PageMode::Watching:
        if (start || back) openStart(page);
        break;
      case PageMode::Ended:
        if (start || back || south) showEnd(page);
        break;
      case PageMode::Start:
        if (start || south) {
          playOn(page, nowMillis);
          southKept = padDown(now, PadButton::South);
        }
        break;
    }
  }
}

// Pads and touches stay held here, while pageHidden lets go of everything.
void releaseHeldKeys(Page& page) { dropDevices(page.held, KeyboardDevice | MouseDevice, page.pending); }

void pageHidden(Page& page) {
  cancelAllTouches(page.touch, page.held, page.pending);
  dropDevices(page.held, AllDevices, page.pending);
}

int32_t pageFrame(Page& page, double nowMillis) {
  int32_t steps = 0;
  if (page.mode != PageMode::Start) {
    steps = takeDueSteps(page.clock, nowMillis);
    // The mode is looked at before each step: with three steps due and the watched run ending in
    // the first, the other two already step the end snapshot.
    for (int32_t i = 0; i < steps && page.mode != PageMode::Start; ++i) {
      switch (page.mode) {
        case PageMode::Playing:
          stepRun(page.game, page.pending);
          // The first step takes all the pending input; further steps in the same frame must not
          // play it again. When no step is due, the input waits for a later frame.
          page.pending.clear();
          break;
        case PageMode::Watching:
          // The page's own input is not the watched run's.
          stepRun(*page.watched);
          if (sourcePlayed(*page.watched)) holdEnd(page);
          break;
        case PageMode::Ended:
          stepSnapshot(*page.afterEnd, {});
          if (++page.endSteps >= EndHeldSteps) showEnd(page);
          break;
        case PageMode::Start:
          break;
      }
    }
  }
  // Drawing happens in Start mode and without due steps too.
  drawPlay(drawnPlay(page), static_cast<int64_t>(nowMillis), *page.queue);
  return steps;
}

bool savedRunText(const Page& page, std::string& text, std::string& error) {
  if (!gamePlayed(page)) {
    error = "no run has been played yet";
    return false;
  }
  return recordedText(page.game, text, error);
}

// The watched run is kept after the player goes back to the game, so showsWatched decides, not its
// presence alone.
const Run& shownRun(const Page& page) {
  return page.showsWatched && page.watched ? *page.watched : page.game;
}
