/*
 * Connects GLFW's joysticks and system pointer to the pads code. The Game constructor stores
 * glfwPadState as the pads' state reader and wraps movePointerTo in their pointer mover, then
 * calls scanJoysticks once. That scan and Game's joystick callback both go through
 * joystickArrived, so a pad present at start and one plugged in later are announced the same way.
 */
#include "app/GlfwPads.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstring>
#include <iostream>

// The controls library numbers the standard layout as the windowing library
// does, so a state is copied index for index.
static_assert(static_cast<int>(PadButton::South) == GLFW_GAMEPAD_BUTTON_A &&
              static_cast<int>(PadButton::East) == GLFW_GAMEPAD_BUTTON_B &&
              static_cast<int>(PadButton::West) == GLFW_GAMEPAD_BUTTON_X &&
              static_cast<int>(PadButton::North) == GLFW_GAMEPAD_BUTTON_Y &&
              static_cast<int>(PadButton::LeftShoulder) == GLFW_GAMEPAD_BUTTON_LEFT_BUMPER &&
              static_cast<int>(PadButton::RightShoulder) == GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER &&
              static_cast<int>(PadButton::Back) == GLFW_GAMEPAD_BUTTON_BACK &&
              static_cast<int>(PadButton::Start) == GLFW_GAMEPAD_BUTTON_START &&
              static_cast<int>(PadButton::Guide) == GLFW_GAMEPAD_BUTTON_GUIDE &&
              static_cast<int>(PadButton::LeftThumb) == GLFW_GAMEPAD_BUTTON_LEFT_THUMB &&
              static_cast<int>(PadButton::RightThumb) == GLFW_GAMEPAD_BUTTON_RIGHT_THUMB &&
              static_cast<int>(PadButton::DpadUp) == GLFW_GAMEPAD_BUTTON_DPAD_UP &&
              static_cast<int>(PadButton::DpadRight) == GLFW_GAMEPAD_BUTTON_DPAD_RIGHT &&
              static_cast<int>(PadButton::DpadDown) == GLFW_GAMEPAD_BUTTON_DPAD_DOWN &&
              static_cast<int>(PadButton::DpadLeft) == GLFW_GAMEPAD_BUTTON_DPAD_LEFT &&
              PadButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1);
// The axis numbers matter twice: for the copy, and because isTrigger picks the axes to rescale by
// number. A shifted number would rescale a stick.
static_assert(static_cast<int>(PadAxis::LeftX) == GLFW_GAMEPAD_AXIS_LEFT_X &&
              static_cast<int>(PadAxis::LeftY) == GLFW_GAMEPAD_AXIS_LEFT_Y &&
              static_cast<int>(PadAxis::RightX) == GLFW_GAMEPAD_AXIS_RIGHT_X &&
              static_cast<int>(PadAxis::RightY) == GLFW_GAMEPAD_AXIS_RIGHT_Y &&
              static_cast<int>(PadAxis::LeftTrigger) == GLFW_GAMEPAD_AXIS_LEFT_TRIGGER &&
              static_cast<int>(PadAxis::RightTrigger) == GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER &&
              PadAxisCount == GLFW_GAMEPAD_AXIS_LAST + 1);
// Joystick numbers are used directly as pad slots, so each number GLFW can give needs a slot.
static_assert(MaxPads == GLFW_JOYSTICK_LAST + 1);

namespace {

bool isTrigger(size_t axis) {
  return axis == static_cast<size_t>(PadAxis::LeftTrigger) ||
         axis == static_cast<size_t>(PadAxis::RightTrigger);
}

// The pointer lands on whole pixels.
constexpr double PointerSlackPixels = 1.0;

bool pointerMovable() {
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 4)
  // From 3.4 on, one build can hold several platforms and picks one in glfwInit, so the answer is
  // only known at run time.
  return glfwGetPlatform() != GLFW_PLATFORM_WAYLAND;
#else
  // Before 3.4 a build of the library serves one platform, which its version
  // string names.
  return std::strstr(glfwGetVersionString(), "Wayland") == nullptr;
#endif
}

}  // namespace

// On false, `state` is left untouched, `connected` included, so the caller must go by the return
// value. A trigger reading r becomes (r + 1) / 2: -1 gives 0, 0 gives 0.5 and 1 gives 1. The
// sticks are copied as they are.
bool glfwPadState(int32_t jid, PadState& state) {
  GLFWgamepadstate pad;
  if (glfwGetGamepadState(jid, &pad) != GLFW_TRUE) return false;
  state.connected = true;
  for (size_t i = 0; i < state.buttons.size(); ++i) state.buttons[i] = pad.buttons[i] == GLFW_PRESS;
  // The library's triggers rest at -1.
  for (size_t i = 0; i < state.axes.size(); ++i)
    state.axes[i] = isTrigger(i) ? (pad.axes[i] + 1.0f) * 0.5f : pad.axes[i];
  return true;
}

void joystickArrived(DesktopPads& pads, int32_t jid) {
  // GLFW gives null for the name and the GUID once the joystick is gone; empty strings then stand
  // in for them below.
  const char* name = glfwGetJoystickName(jid);
  const char* guid = glfwGetJoystickGUID(jid);
  padConnected(pads, jid, glfwJoystickIsGamepad(jid) == GLFW_TRUE, name != nullptr ? name : "",
               guid != nullptr ? guid : "", std::cerr);
}

void scanJoysticks(DesktopPads& pads) {
  for (int32_t jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid)
    if (glfwJoystickPresent(jid) == GLFW_TRUE) joystickArrived(pads, jid);
}

bool movePointerTo(GLFWwindow* window, double x, double y) {
  if (!pointerMovable()) return false;
  // This call returns nothing, so the position is read back to learn whether it worked. Asked for
  // x = 100.6, a pointer at 100 is 0.6 away and counts as there; one at 99 does not.
  glfwSetCursorPos(window, x, y);
  double atX = 0.0;
  double atY = 0.0;
  glfwGetCursorPos(window, &atX, &atY);
  return std::abs(atX - x) < PointerSlackPixels && std::abs(atY - y) < PointerSlackPixels;
}
