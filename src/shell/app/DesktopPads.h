// The desktop's gamepads: which joysticks are in play, one poll of them a
// frame through the controls library, the one cursor they share with the
// mouse, and whether the game has to draw that cursor itself. The platform's
// part (reading a pad's state, moving the system's pointer) comes in as two
// functions, so that the tests play scripted pads without a device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "devices/Gamepad.h"
#include "queue/SpriteQueue.h"
#include "screen/ScreenView.h"
#include "stream/HeldControls.h"
#include "world/Grid.h"

// Holding Back this long ends the game as Escape does; a shorter press does
// nothing, so that a thumb slipping onto it does not quit.
inline constexpr double BackQuitSeconds = 1.0;

// The pads are read once a frame, and the rules play one frame as 1/60 s
// whatever the clock says, so the cursor and the hold of Back count in the
// same frames as the game.
inline constexpr double PadPollSeconds = 1.0 / static_cast<double>(StepsPerSecond);

struct DesktopPads {
  // The state of the pad in a slot now; false when it gives none (gone
  // between its callback and the poll).
  std::function<bool(int32_t slot, PadState& state)> readState;
  // Moves the system's pointer to a point of the window (pixels from its
  // top-left corner); false when the pointer did not get there.
  std::function<bool(double x, double y)> movePointer;

  std::array<bool, MaxPads> inPlay{};  // a pad with a known layout is connected in the slot
  int32_t inPlayCount = 0;             // none: nothing is read
  std::array<PadReader, MaxPads> readers{};
  std::array<bool, MaxPads> quitSent{};  // this hold of Back has already ended the game

  // The cursor every pad moves, shared with the mouse: pixels from the
  // window's top-left corner, < 0 until first placed.
  double cursorX = -1.0;
  double cursorY = -1.0;
  bool cursorDrawn = false;  // the pointer could not follow: the game draws the cursor
};

// A joystick came (the windowing library's callback, or the scan at start).
// One without a mapping to the standard layout is not guessed at: one line
// on `err` names it (its name and the GUID a mapping would be written for),
// and nothing it sends is played.
void padConnected(DesktopPads& pads, int32_t slot, bool mapped, std::string_view name, std::string_view guid,
                  std::ostream& err);

// A joystick went: what its pad held is let go (a drag without its release),
// and nothing another device holds.
void padDisconnected(DesktopPads& pads, int32_t slot, HeldControls& held, std::vector<InputEvent>& out);

// One poll of every pad in play, between the window's events and the frame's
// step: its controls into the stream, the cursor moved and the system's
// pointer sent after it, and an Escape press when Back has been held for
// BackQuitSeconds. Reads nothing when no pad is in play.
void pollPads(DesktopPads& pads, const ScreenView& view, HeldControls& held, std::vector<InputEvent>& out);

// The system's pointer is at (x, y) of the window, moved by the mouse: the
// pads' cursor goes on from there, and the system shows it. A report within
// a pixel of the cursor is the pointer having followed the pads.
void pointerMoved(DesktopPads& pads, double x, double y);

// Queues the pads' cursor on top of the frame, centred on its world point,
// where the game draws it.
void queuePadCursor(const DesktopPads& pads, const ScreenView& view, SpriteQueue& queue);
