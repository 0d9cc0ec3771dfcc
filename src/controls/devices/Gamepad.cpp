#include "devices/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace {

float axis(const PadState& s, PadAxis a) { return s.axes[static_cast<size_t>(a)]; }

// A side of an axis past its hysteresis: taken beyond `takes`, kept down to
// `letsGo`.
bool pastHysteresis(bool was, float value, float takes, float letsGo) {
  return was ? value >= letsGo : value > takes;
}

// Where the cursor may go: the world's rectangle, within the screen's last
// pixel row and column.
ScreenRect cursorRoom(const ScreenView& view) {
  const WorldEdges world = worldOnScreen(view);
  const double w = static_cast<double>(view.width);
  const double h = static_cast<double>(view.height);
  return ScreenRect{std::max(world.left, 0.0), std::max(h - world.top, 0.0), std::min(world.right, w - 1.0),
                    std::min(h - world.bottom, h - 1.0)};
}

// The cursor stays over the world: in the bands beside or above the grid it
// could cast at nothing, and the game draws nothing there to show it by.
void moveCursor(PadReader& r, const PadState& s, double seconds, const ScreenView& view) {
  r.cursorMoved = false;
  if (r.cursorX < 0.0 || r.cursorY < 0.0) {
    r.cursorX = static_cast<double>(view.width - 1) / 2.0;
    r.cursorY = static_cast<double>(view.height - 1) / 2.0;
  }
  const double x = axis(s, PadAxis::RightX);
  const double y = axis(s, PadAxis::RightY);
  const double length = std::hypot(x, y);
  const double push = std::min(length, 1.0);
  if (push > CursorDeadZone) {
    const double past = (push - CursorDeadZone) / (1.0 - CursorDeadZone);
    const double pixels = past * past * static_cast<double>(view.width) / CursorCrossSeconds * seconds;
    r.cursorX += x / length * pixels;
    r.cursorY += y / length * pixels;
    r.cursorMoved = true;
  }
  const ScreenRect room = cursorRoom(view);
  r.cursorX = std::clamp(r.cursorX, room.left, std::max(room.right, room.left));
  r.cursorY = std::clamp(r.cursorY, room.top, std::max(room.bottom, room.top));
}

void holdAsNow(HeldControls& held, DeviceMask device, Control control, bool wanted, Vec2 point,
               std::vector<InputEvent>& out) {
  if (wanted && !holds(held, device, control)) takeControl(held, device, control, point, out);
  if (!wanted && holds(held, device, control)) letGoControl(held, device, control, point, out);
}

}  // namespace

bool padInUse(const PadState& state) {
  if (!state.connected) return false;
  if (std::any_of(state.buttons.begin(), state.buttons.end(), [](bool b) { return b; })) return true;
  for (const PadAxis a : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY})
    if (std::fabs(axis(state, a)) > CursorDeadZone) return true;
  for (const PadAxis a : {PadAxis::LeftTrigger, PadAxis::RightTrigger})
    if (axis(state, a) > TriggerLetsGo) return true;
  return false;
}

PadReader padReader(int32_t slot) {
  PadReader reader;
  reader.device = padDevice(slot);
  return reader;
}

void notePadButtons(PadReader& reader, const PadState& now, double seconds) {
  for (int32_t i = 0; i < PadButtonCount; ++i) {
    const auto b = static_cast<size_t>(i);
    reader.pressedNow[b] = now.connected && now.buttons[b] && !reader.last.buttons[b];
  }
  reader.backHeldSeconds =
      now.connected && isDown(now, PadButton::Back) ? reader.backHeldSeconds + seconds : 0.0;
  reader.last = now.connected ? now : PadState{};
}

void readPad(PadReader& reader, const PadState& now, double seconds, const ScreenView& view,
             HeldControls& held, std::vector<InputEvent>& out) {
  notePadButtons(reader, now, seconds);
  if (!now.connected) {
    dropDevices(held, reader.device, out);
    reader.stickLeft = reader.stickRight = reader.windTrigger = reader.snowTrigger = false;
    return;
  }
  if (hasSize(view)) moveCursor(reader, now, seconds, view);
  const float x = axis(now, PadAxis::LeftX);
  reader.stickLeft = pastHysteresis(reader.stickLeft, -x, StickTakes, StickLetsGo);
  reader.stickRight = pastHysteresis(reader.stickRight, x, StickTakes, StickLetsGo);
  reader.windTrigger =
      pastHysteresis(reader.windTrigger, axis(now, PadAxis::RightTrigger), TriggerTakes, TriggerLetsGo);
  reader.snowTrigger =
      pastHysteresis(reader.snowTrigger, axis(now, PadAxis::LeftTrigger), TriggerTakes, TriggerLetsGo);

  // Both sides at once (the stick one way, the D-pad the other) hold both,
  // as both keys do: the walk stands still.
  const Vec2 point = hasSize(view) ? worldPointAt(view, reader.cursorX, reader.cursorY) : Vec2{};
  const DeviceMask d = reader.device;
  holdAsNow(held, d, Control::WalkLeft, reader.stickLeft || isDown(now, PadButton::DpadLeft), point, out);
  holdAsNow(held, d, Control::WalkRight, reader.stickRight || isDown(now, PadButton::DpadRight), point, out);
  holdAsNow(held, d, Control::Jump, isDown(now, PadButton::South), point, out);
  // The mouse buttons only where there is a world point to cast at.
  if (!hasSize(view)) return;
  holdAsNow(held, d, Control::Wind, reader.windTrigger || isDown(now, PadButton::RightShoulder), point, out);
  holdAsNow(held, d, Control::Snow,
            reader.snowTrigger || isDown(now, PadButton::LeftShoulder) || isDown(now, PadButton::West), point,
            out);
}
