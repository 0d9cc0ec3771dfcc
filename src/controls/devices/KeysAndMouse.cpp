/*
 * Looks up which control a window event means and passes it to the shared held state, which
 * decides whether an event goes out.
 */
#include "devices/KeysAndMouse.h"

namespace {

void apply(HeldControls& held, DeviceMask device, Control control, int32_t action, Vec2 point,
           std::vector<InputEvent>& out) {
  if (action == ActionPress)
    takeControl(held, device, control, point, out);
  else if (action == ActionRelease)
    letGoControl(held, device, control, point, out);
}

}  // namespace

void keyboardKey(HeldControls& held, int32_t key, int32_t action, std::vector<InputEvent>& out) {
  if (key == KeyEscape) {
    // Escape bypasses the held state, so dropping the keyboard later sends no release for it.
    out.push_back(keyEvent(key, action));
    return;
  }
  Control control{};
  // The empty point is harmless, since key events carry none.
  if (controlOfKey(key, control)) apply(held, KeyboardDevice, control, action, Vec2{}, out);
}

void mouseButton(HeldControls& held, int32_t button, int32_t action, Vec2 point,
                 std::vector<InputEvent>& out) {
  Control control{};
  if (controlOfButton(button, control)) apply(held, MouseDevice, control, action, point, out);
}
