#include "input/BrowserPad.h"

namespace {

// The standard mapping's index of each of the controls' buttons, in their
// order.
constexpr std::array<size_t, PadButtonCount> StandardIndexOf{
    0,   // South
    1,   // East
    2,   // West
    3,   // North
    4,   // LeftShoulder
    5,   // RightShoulder
    8,   // Back
    9,   // Start
    16,  // Guide
    10,  // LeftThumb
    11,  // RightThumb
    12,  // DpadUp
    15,  // DpadRight
    13,  // DpadDown
    14,  // DpadLeft
};
constexpr size_t LeftTriggerButton = 6;
constexpr size_t RightTriggerButton = 7;

}  // namespace

PadState padStateOf(const BrowserPad& pad) {
  PadState state;
  if (!pad.connected || !pad.standard) return state;
  state.connected = true;
  for (size_t b = 0; b < StandardIndexOf.size(); ++b) state.buttons[b] = pad.pressed[StandardIndexOf[b]];
  for (size_t a = 0; a < pad.axes.size(); ++a) state.axes[a] = static_cast<float>(pad.axes[a]);
  state.axes[static_cast<size_t>(PadAxis::LeftTrigger)] = static_cast<float>(pad.values[LeftTriggerButton]);
  state.axes[static_cast<size_t>(PadAxis::RightTrigger)] = static_cast<float>(pad.values[RightTriggerButton]);
  return state;
}
