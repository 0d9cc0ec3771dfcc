// A gamepad of the standard layout as a device of the stream. The left stick
// and the D-pad walk, the south button (A on most pads) jumps, the right
// stick moves a cursor of the pad's own, the right trigger or shoulder is
// the left mouse button (held while the cursor moves: a wind drag) and the
// left trigger or shoulder, or the west button, the right one (the snow
// spell at the cursor). The shells read a pad's state as their platform
// gives it and hand it in once a frame; everything the state means is here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen/ScreenView.h"
#include "stream/HeldControls.h"

// The buttons and axes of the standard layout, in the windowing library's
// order.
enum class PadButton : int32_t {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  Guide,
  LeftThumb,
  RightThumb,
  DpadUp,
  DpadRight,
  DpadDown,
  DpadLeft
};
inline constexpr int32_t PadButtonCount = 15;
enum class PadAxis : int32_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int32_t PadAxisCount = 6;

// A pad's state at one moment: sticks from -1 to 1 (right and down
// positive), triggers from 0 (let go) to 1.
struct PadState {
  bool connected = false;
  std::array<bool, PadButtonCount> buttons{};
  std::array<float, PadAxisCount> axes{};
};

inline bool isDown(const PadState& state, PadButton button) {
  return state.buttons[static_cast<size_t>(button)];
}

// A stick's side counts from StickTakes out and stops only below
// StickLetsGo, so that a resting thumb sends nothing and a thumb held near
// the edge does not make the walk chatter; the triggers alike.
inline constexpr float StickTakes = 0.5f;
inline constexpr float StickLetsGo = 0.3f;
inline constexpr float TriggerTakes = 0.5f;
inline constexpr float TriggerLetsGo = 0.3f;
// The right stick moves the cursor beyond its dead zone; pushed all the way
// it crosses the screen's width in CursorCrossSeconds, and slower the less
// it is pushed (as the square of the push past the dead zone), so that
// small moves are fine and long ones quick.
inline constexpr float CursorDeadZone = 0.2f;
inline constexpr double CursorCrossSeconds = 1.0;

// A pad a player holds, as opposed to one resting on a table with its
// sticks drifting a little: a button down, a stick past the cursor's dead
// zone, a trigger past the point where it lets go.
bool padInUse(const PadState& state);

struct PadReader {
  DeviceMask device = 0;                          // the pad's bit in the stream
  PadState last;                                  // the state of the last poll
  std::array<bool, PadButtonCount> pressedNow{};  // the buttons that went down at the last poll
  bool stickLeft = false;                         // the left stick's side, past its hysteresis
  bool stickRight = false;
  bool windTrigger = false;  // the triggers past theirs
  bool snowTrigger = false;
  double cursorX = -1.0;  // the pad's cursor, pixels from the screen's top-left; < 0 until first placed
  double cursorY = -1.0;
  bool cursorMoved = false;      // the last poll moved the cursor
  double backHeldSeconds = 0.0;  // how long Back has been held down
};

// A reader for the pad in `slot` (0 to MaxPads - 1).
PadReader padReader(int32_t slot);

// One poll of the pad in play, `seconds` after the last: the cursor moved
// by the right stick (first placed in the middle of the screen, and kept
// over the world), then each control the pad holds now and does not hold in the stream
// taken, and each it holds in the stream and no longer holds now let go,
// the mouse buttons at the cursor's world point. So a pad whose device the
// stream dropped (a start screen opened meanwhile) takes anew what it still
// holds. A pad that is no longer connected lets go of everything it held, a
// drag without its release.
void readPad(PadReader& reader, const PadState& now, double seconds, const ScreenView& view,
             HeldControls& held, std::vector<InputEvent>& out);

// The buttons alone, for a shell that only looks at them (a start screen
// waiting for the south button): which went down since the last poll, and
// how long Back has been held. readPad does this too.
void notePadButtons(PadReader& reader, const PadState& now, double seconds);

inline bool wentDown(const PadReader& reader, PadButton button) {
  return reader.pressedNow[static_cast<size_t>(button)];
}
