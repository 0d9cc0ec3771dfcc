// The game in a web page, apart from its drawing and the browser: what the
// page is doing (its start screen, the player's game, a watched run and its
// end), the player's game with what it records, a watched run beside it, the
// pace, and every device the player plays with: the keyboard, the mouse,
// fingers and gamepads, each turned into the rules' events through one
// stream. The page's entry (WebMain.cpp) hands it the browser's input and its
// clock, and it queues each frame's sprites into a queue it is given and does
// not own: the page's renderer draws that queue, a test reads it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "controls/Gamepad.h"
#include "controls/HeldControls.h"
#include "controls/ScreenView.h"
#include "controls/Touch.h"
#include "play/Input.h"
#include "play/Snapshot.h"
#include "queue/SpriteQueue.h"
#include "run/Run.h"
#include "web/BrowserPad.h"
#include "web/StepClock.h"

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
// The most a pad's cursor moves for in one frame, however late the frame:
// a page coming back from the background does not throw the cursor across.
inline constexpr double LongestPadFrameSeconds = 0.1;

// The devices the player used last, for the controls the page shows: its
// own buttons under the fingers, the pad's cursor, or neither.
enum class Hands : int32_t { Desk, Touch, Pad };

// A finger's part of a touch, as the browser reports it.
enum class TouchPhase : int32_t { Start, Move, End, Cancel };

struct Page {
  SpriteQueue* queue = nullptr;  // where each frame's sprites go; the renderer's, not the page's
  int32_t startLevel = 0;        // the level a new game starts on
  PageMode mode = PageMode::Start;
  Run game;                    // the player's game, recording; paused while not played
  std::optional<Run> watched;  // the run being watched, or the last one watched, stopped at its last frame
  std::string watchedName;     // the name of the file it came from
  std::optional<Snapshot> afterEnd;  // the watched game going on past its last frame, as it is drawn
  int64_t endSteps = 0;              // steps shown since the watched run ended
  bool showsWatched = false;         // the start screen shows the watched run, not the game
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
};

// The page as it opens: the start screen over a new game on `startLevel`,
// standing still, drawn into `queue`.
void openPage(Page& page, SpriteQueue& queue, int32_t startLevel);

// Whether the player's game has been played: one that has can go on, or be
// saved.
bool gamePlayed(const Page& page);

// Whether the start screen follows the end of a watched run, shown under it.
bool watchEnded(const Page& page);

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
// with the player's game paused behind it. Returns false with `error` set
// for the player, and nothing changed, when the text is no events file or
// holds nothing to watch.
bool watchText(Page& page, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error);

// A key of the rules (A, D, W, Space) pressed or released in the game, as
// the keyboard's: a press of a key it holds already, or a release of one it
// does not, sends nothing, so one press walks once.
void keyInput(Page& page, int32_t key, bool pressed);

// Escape in the page: the start screen, from play or from watching, unless
// the page is fullscreen, where the browser's Escape only leaves
// fullscreen; the end of a watched run gives way to the start screen either
// way.
void escapeInput(Page& page, bool fullscreen);

// A mouse button of the rules pressed or released in the game at a world
// point, as the view showed it at that moment.
void buttonInput(Page& page, int32_t button, bool pressed, Vec2 worldPoint);

// A finger, with what is under it now, at (x, y) CSS pixels over world
// point `point`. Only play takes fingers; a touch ends the end of a watched
// run.
void touchInput(Page& page, TouchPhase phase, int64_t id, TouchTarget target, double x, double y, Vec2 point);

// The page's Menu control: the start screen at once.
void menuInput(Page& page);

// Which devices the player uses now, as the page sees their first use.
void useHands(Page& page, Hands hands);

// The pads at a clock reading, polled once a frame before the page's frame,
// slot by slot (a slot the browser no longer gives is an unplugged pad). In
// play they hold the game's controls, with the cursor on `view`; Start or
// Back opens the start screen, where the south button or Start plays.
void padsInput(Page& page, std::span<const BrowserPad> pads, double nowMillis, const ScreenView& view);

// The page lost the focus: what the keyboard and the mouse hold is let go,
// as the desktop's windowing library lets go of the keys.
void releaseHeldKeys(Page& page);

// The page is hidden: every device lets go, the fingers and the pads too.
void pageHidden(Page& page);

// One browser frame at a clock reading: the steps due of the run shown, then
// its sprites queued with the glitter of the same reading. Returns the steps
// taken.
int32_t pageFrame(Page& page, double nowMillis);

// The player's game as an events file's text; false with `error` set when
// it has not been played.
bool savedRunText(const Page& page, std::string& text, std::string& error);

// The run the page reports: the player's game, or the watched run, at its
// last frame once it ended.
const Run& shownRun(const Page& page);
