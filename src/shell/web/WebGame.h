// The game in a web page: the play state, the renderer, the pace, and what
// the page is doing (showing its start screen, playing, or watching a run).
// Input arrives as plain values from the page's callbacks; a played run is
// kept as an events file, so that the desktop's runner replays it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/EventsFile.h"
#include "common/Replay.h"
#include "play/Input.h"
#include "play/PlayState.h"
#include "web/StepClock.h"
#include "webgl/WebSpriteRenderer.h"

enum class PageMode : int32_t { Menu = 0, Playing = 1, Watching = 2 };

struct WebGame {
  WebSpriteRenderer renderer;
  PlayState play;
  PageMode mode = PageMode::Menu;
  StepClock clock;
  int32_t startLevel = 0;            // the level a new run starts on
  std::vector<InputEvent> pending;   // input since the last step, in the order it came
  std::array<bool, 4> held{};        // A, D, W, Space, as pressed in play
  bool hasRun = false;               // a run is paused that can go on
  bool watched = false;              // the state shown is a watched run's, not the played one
  int64_t runFrames = 0;             // steps of the played run
  std::vector<TimedEvent> recorded;  // its events, each with the step it went into
  Replay replay;                     // the run being watched
  int64_t replayFrame = 0;           // the next step of it
  std::string text;                  // the last text handed to the page
};

// The level drawn behind the start screen, standing still.
void showFirstLevel(WebGame& game);

// A new run from the start of `startLevel`, recorded from its first step.
void startRun(WebGame& game, double nowMillis);

// Back into the paused run (or a new one when there is none), counting the
// steps from now: the time on the start screen is not made up.
void resumeRun(WebGame& game, double nowMillis);

// The start screen over the game: no steps until play goes on, and the keys
// held now are released, since their release will not be seen.
void openMenu(WebGame& game);

// Watches an events file from its start, as the desktop's runner plays it.
// Returns false with `error` set when the text is no events file.
bool watchText(WebGame& game, const std::string& eventsText, const std::string& name, double nowMillis,
               std::string& error);

// A key of the rules (A, D, W, Space) pressed or released in play. Repeats
// and keys already in the state given are dropped, so one press walks once.
void keyInput(WebGame& game, int32_t key, bool pressed);

// A mouse button of the rules pressed or released in play at a point of the
// drawing buffer in pixels from its top-left corner.
void buttonInput(WebGame& game, int32_t button, bool pressed, double bufferX, double bufferY);

// The page lost the focus: every held key is released, as the desktop's
// windowing library does.
void releaseHeldKeys(WebGame& game);

// One browser frame at a clock reading: the steps due, then the drawing with
// the glitter of the same reading. Returns the steps taken.
int32_t pageFrame(WebGame& game, double nowMillis);

// The played run as an events file's text; false when there was none.
bool runText(const WebGame& game, std::string& text, std::string& error);

// The runner's report of the state now, after the steps of the run.
std::string stateReport(const WebGame& game);
