// The desktop's gamepads as the windowing library gives them: its built-in
// mappings to the standard layout, its joystick numbers as the pads' slots,
// and the system's pointer moved after the pads' cursor.
#pragma once

#include <cstdint>

#include "app/DesktopPads.h"

struct GLFWwindow;

// The state of the gamepad in joystick slot `jid`, the triggers from 0 (let
// go) to 1; false when the joystick is gone or has no mapping.
bool glfwPadState(int32_t jid, PadState& state);

// Every joystick the windowing library already knows, told to `pads` once
// at start; later ones come through its joystick callback.
void scanJoysticks(DesktopPads& pads);

// A joystick's arrival: with its mapping or without, and its name.
void joystickArrived(DesktopPads& pads, int32_t jid);

// Moves the system's pointer to (x, y) of the window and says whether it got
// there. Under Wayland no program may move it, and the library moves it only
// for a window with the focus; asked where it is afterwards, the system may
// still say it did not move.
bool movePointerTo(GLFWwindow* window, double x, double y);
