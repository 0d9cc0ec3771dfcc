// The game in a web page, apart from its drawing and the browser: what the
// page is doing (its start screen, the player's game, a watched run), the
// player's game with what it records, a watched run beside it, and the pace.
// The page's entry (WebMain.cpp) hands it the browser's input as the rules'
// events and its clock, and it queues each frame's sprites into a queue it is
// given and does not own: the page's renderer draws that queue, a test reads
// it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/HeldControls.h"
#include "play/Input.h"
#include "queue/SpriteQueue.h"
#include "run/Run.h"
#include "web/StepClock.h"

// What the page shows, as its script is told (the numbers are the script's).
enum class PageMode : int32_t {
  Start = 0,     // the start screen over the game or the last watched run, nothing stepping
  Playing = 1,   // the player's game
  Watching = 2,  // a run from an events file, the player's game paused behind it
};

struct Page {
  SpriteQueue* queue = nullptr;  // where each frame's sprites go; the renderer's, not the page's
  int32_t startLevel = 0;        // the level a new game starts on
  PageMode mode = PageMode::Start;
  Run game;                    // the player's game, recording; paused while not played
  std::optional<Run> watched;  // the run being watched, or the last one watched
  bool showsWatched = false;   // the start screen shows the watched run, not the game
  StepClock clock;
  HeldControls held;                // what the player's devices hold in the game
  std::vector<InputEvent> pending;  // the player's input since the game's last step, in the order it came
};

// The page as it opens: the start screen over a new game on `startLevel`,
// standing still, drawn into `queue`.
void openPage(Page& page, SpriteQueue& queue, int32_t startLevel);

// Whether the player's game has been played: one that has can go on, or be
// saved.
bool gamePlayed(const Page& page);

// A new game from the start of `startLevel`, recorded from its first step;
// the one before is gone.
void newGame(Page& page, double nowMillis);

// Back into the player's game, counting the steps from now: the time on the
// start screen is not made up.
void playOn(Page& page, double nowMillis);

// The start screen over whatever the page shows: nothing steps until play
// goes on, and whatever the devices hold in the game is let go, since its
// release will not be seen (a drag without its release: it casts nothing).
void openStart(Page& page);

// Watches an events file from its start, as the desktop's runner plays it,
// with the player's game paused behind it. Returns false with `error` set,
// and nothing changed, when the text is no events file.
bool watchText(Page& page, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error);

// A key of the rules (A, D, W, Space) pressed or released in the game, as
// the keyboard's: a press of a key it holds already, or a release of one it
// does not, sends nothing, so one press walks once.
void keyInput(Page& page, int32_t key, bool pressed);

// A mouse button of the rules pressed or released in the game at a world
// point, as the view showed it at that moment.
void buttonInput(Page& page, int32_t button, bool pressed, Vec2 worldPoint);

// The page lost the focus: what the keyboard and the mouse hold is let go,
// as the desktop's windowing library lets go of the keys.
void releaseHeldKeys(Page& page);

// One browser frame at a clock reading: the steps due of the run shown, then
// its sprites queued with the glitter of the same reading. Returns the steps
// taken.
int32_t pageFrame(Page& page, double nowMillis);

// The player's game as an events file's text; false with `error` set when
// it has not been played.
bool savedRunText(const Page& page, std::string& text, std::string& error);

// The run the page shows: the player's game, or the watched run.
const Run& shownRun(const Page& page);
