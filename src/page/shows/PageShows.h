// What the page's script shows around the canvas at a moment of the page:
// the words of its start screen that change with the page's state (among
// them the time and the splits of the run it is over), the touch controls
// under the fingers, lit while a finger holds them, and the pad's cursor.
// The page's entry compares it frame by frame and tells the script what
// changed.
#pragma once

#include <string>

#include "modes/Page.h"

struct PageShows {
  PageMode mode = PageMode::Start;
  bool played = false;         // the player's game goes on ("Play on"), can be saved, or left for a new one
  std::string saveNote;        // which run "Save this run" saves; on the start screen only
  std::string notice;          // the start screen's first words: the watched run ended, a pad not known
  std::string runTime;         // the time of the run under the start screen, once it has one
  std::string splits;          // the levels that run finished, each with its own time, a line each
  bool touchControls = false;  // walk and jump under the fingers, in play
  bool snowSpell = false;      // and the snow spell's, from the level that gives it
  bool snowArmed = false;      // a touch on the world casts snow, not wind
  int32_t heldControls = 0;    // the walks and the jump a finger holds, a bit each by their TouchTarget
  bool menuControl = false;    // the control that opens the start screen, in play and while watching
  bool padCursor = false;      // the pad's cursor over the game
  double padCursorX = 0.0;     // drawing-buffer pixels from the top-left corner
  double padCursorY = 0.0;

  bool operator==(const PageShows&) const = default;
};

PageShows pageShows(const Page& page);
