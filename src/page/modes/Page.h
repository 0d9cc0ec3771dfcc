// The game in a web page, apart from the browser and from drawing: what the
// page is doing (its start screen, the player's game, a watched run and its
// end) and how one gives way to the next, the player's game with what it
// records, a watched run beside it, the pace, and what the player's devices
// hold in the game. The page's entry (WebMain.cpp) hands it the browser's
// input (input/PageInput.h) and its clock, steps it once a frame, and draws
// what it shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devices/Gamepad.h"
#include "devices/Touch.h"
#include "modes/StepClock.h"
#include "play/Input.h"
#include "play/PlayState.h"
#include "play/Snapshot.h"
#include "run/Run.h"
#include "run/RunCheck.h"
#include "stream/HeldControls.h"

// What the page shows, as its script is told (the numbers are the script's).
enum class PageMode : int32_t {
  Start = 0,     // the start screen over the game or the last watched run, nothing stepping
  Playing = 1,   // the player's game
  Watching = 2,  // a run from an events file, the player's game paused behind it
  Ended = 3,     // a watched run past its last frame, going on without input for a while
};

// The watched run's end stays on screen this long before the start screen
// returns, unless the player goes on sooner.
inline constexpr int64_t EndHeldSteps = 5 * static_cast<int64_t>(StepsPerSecond);

// The devices the player used last, for the controls the page shows: its
// own buttons under the fingers, the pad's cursor, or neither. The numbers
// are the page's script's.
enum class Hands : int32_t { Desk = 0, Touch = 1, Pad = 2 };

struct Page {
  int32_t startLevel = 0;  // the level a new game starts on
  PageMode mode = PageMode::Start;
  Run game;                    // the player's game, recording; paused while not played
  std::optional<Run> watched;  // the run being watched, or the last one watched, stopped at its last frame
  std::string watchedName;     // the name of the file it came from
  std::optional<RunCheck> watchedCheck;  // the check line of that file, where it has one
  std::string watchedVerdict;            // whether the run ended where its check says, once it ended
  std::optional<Snapshot> afterEnd;      // the watched game going on past its last frame, as it is drawn
  int64_t endSteps = 0;                  // steps shown since the watched run ended
  bool showsWatched = false;             // the start screen shows the watched run, not the game
  StepClock clock;
  HeldControls held;                // what the player's devices hold in the game
  std::vector<InputEvent> pending;  // the player's input since the game's last step, in the order it came
  Hands hands = Hands::Desk;
  TouchTracker touch;
  std::array<PadReader, MaxPads> pads{};
  // A pad's south button that started play stays out of the game until it
  // is let go, as the click that starts play casts nothing.
  std::array<bool, MaxPads> southUntilLetGo{};
  int32_t lastPad = 0;          // the pad used last, whose cursor is shown
  double lastPadMillis = -1.0;  // the clock at the last poll of the pads; < 0 before the first
  std::string unknownPad;       // the name of a pad without the standard mapping, while one is there
  bool reducedMotion = false;   // the player's system asks for less motion: the snow's glitter stands still
};

// The start screen over a new game on `startLevel`, standing still.
void openPage(Page& page, int32_t startLevel);

// A game that has been played can go on, or be saved.
bool gamePlayed(const Page& page);

// Whether the start screen follows the end of a watched run, shown under it.
bool watchEnded(const Page& page);

// A new game from the start of `startLevel`, recorded from its first step;
// the one before is gone.
void newGame(Page& page, double nowMillis);

// Back into the player's game, counting the steps from now: the time on the
// start screen is not made up.
void playOn(Page& page, double nowMillis);

// The start screen over whatever the page shows, with every device let go:
// nothing steps until play goes on.
void openStart(Page& page);

// Every device lets go of what it holds in the game, the fingers and the
// pads too, since their releases will not be seen (the page hidden, the
// start screen opened): a drag is let go without its release, so that it
// casts nothing. A pad still pushed takes its controls again at its next
// poll in play.
void letGoOfEverything(Page& page);

// The end of a watched run gives way to the start screen over it.
void leaveEnd(Page& page);

// Watches an events file from its start, as the desktop's runner plays it,
// with the player's game paused behind it. Returns false with `error` set
// for the player, and nothing changed, when the text is no events file or
// holds nothing to watch. A file with a check line is told, once its run
// ends, whether it ends where the line says (watchedVerdict).
bool watchText(Page& page, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error);

// Escape in the page: the start screen, from play or from watching, unless
// the page is fullscreen, where the browser's Escape only leaves
// fullscreen; the end of a watched run gives way to the start screen either
// way. The page's Menu control is Escape outside fullscreen.
void escapeInput(Page& page, bool fullscreen);

// One browser frame at a clock reading: the steps due of the run shown.
// Returns the steps taken.
int32_t pageFrame(Page& page, double nowMillis);

// The clock the picture is drawn at, for the snow's glitter: the page's own,
// or 0 while the player's system asks for less motion. The steps keep the
// page's clock either way, so only the picture changes.
int64_t drawClockMillis(const Page& page, double nowMillis);

// The game the page's picture shows now: the player's, the watched run, or
// the watched game going on past its end.
const PlayState& drawnPlay(const Page& page);

// The player's game as an events file's text, ending in the check line of
// the state it is in, as the recorder writes a run; false with `error` set
// when it has not been played.
bool savedRunText(const Page& page, std::string& text, std::string& error);

// The run the page reports: the player's game, or the watched run, at its
// last frame once it ended.
const Run& shownRun(const Page& page);
