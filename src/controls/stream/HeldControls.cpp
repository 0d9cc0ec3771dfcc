/*
 * Keeps a mask of holding devices for each control and appends an event only when that mask goes
 * from empty to held or back. Taking and letting go are the player's own acts, while cutting off
 * and dropping clear bits for devices that went away. Everything depends on one table that links
 * controls to the rules' codes in both directions.
 */
#include "stream/HeldControls.h"

#include <cstddef>

namespace {

struct ControlName {
  InputEvent::Kind kind;
  int32_t code;
};

// Indexed by the value of Control, so the rows must keep that enum's order: WalkLeft is 0 and
// finds KeyA.
constexpr std::array<ControlName, ControlCount> Codes{{
    {InputEvent::Kind::Key, KeyA},
    {InputEvent::Kind::Key, KeyD},
    {InputEvent::Kind::Key, KeyW},
    {InputEvent::Kind::Key, KeySpace},
    {InputEvent::Kind::MouseButton, MouseButtonLeft},
    {InputEvent::Kind::MouseButton, MouseButtonRight},
}};

size_t slot(Control control) { return static_cast<size_t>(control); }

InputEvent eventOf(Control control, int32_t action, Vec2 point) {
  const ControlName& c = Codes[slot(control)];
  return c.kind == InputEvent::Kind::Key ? keyEvent(c.code, action) : mouseEvent(c.code, action, point);
}

// Leaves `control` untouched when nothing matches, so callers must check the result first.
bool controlOf(InputEvent::Kind kind, int32_t code, Control& control) {
  for (size_t i = 0; i < Codes.size(); ++i) {
    if (Codes[i].kind == kind && Codes[i].code == code) {
      control = static_cast<Control>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

InputEvent::Kind controlKind(Control control) { return Codes[slot(control)].kind; }
int32_t controlCode(Control control) { return Codes[slot(control)].code; }

bool controlOfKey(int32_t key, Control& control) { return controlOf(InputEvent::Kind::Key, key, control); }
bool controlOfButton(int32_t button, Control& control) {
  return controlOf(InputEvent::Kind::MouseButton, button, control);
}

void takeControl(HeldControls& held, DeviceMask device, Control control, Vec2 point,
                 std::vector<InputEvent>& out) {
  DeviceMask& holders = held.holders[slot(control)];
  // Tested before the bit is added; a device taking a control it already holds changes nothing.
  if (holders == 0) out.push_back(eventOf(control, ActionPress, point));
  holders |= device;
}

void letGoControl(HeldControls& held, DeviceMask device, Control control, Vec2 point,
                  std::vector<InputEvent>& out) {
  DeviceMask& holders = held.holders[slot(control)];
  if ((holders & device) == 0) return;
  holders &= ~device;
  // With keyboard (1) and touch (4) on Jump the mask is 5; the keyboard letting go leaves 4 and
  // sends nothing, then touch leaves 0 and sends the release.
  if (holders == 0) out.push_back(eventOf(control, ActionRelease, point));
}

void cutOffControl(HeldControls& held, DeviceMask devices, Control control, std::vector<InputEvent>& out) {
  DeviceMask& holders = held.holders[slot(control)];
  if ((holders & devices) == 0) return;
  holders &= ~devices;
  // The bits are cleared either way, so a mouse button cut off here sends a new press when next
  // taken.
  if (holders == 0 && controlKind(control) == InputEvent::Kind::Key)
    out.push_back(eventOf(control, ActionRelease, Vec2{}));
}

void dropDevices(HeldControls& held, DeviceMask devices, std::vector<InputEvent>& out) {
  for (int32_t i = 0; i < ControlCount; ++i) cutOffControl(held, devices, static_cast<Control>(i), out);
}

bool isHeld(const HeldControls& held, Control control) { return held.holders[slot(control)] != 0; }
bool holds(const HeldControls& held, DeviceMask device, Control control) {
  return (held.holders[slot(control)] & device) != 0;
}
