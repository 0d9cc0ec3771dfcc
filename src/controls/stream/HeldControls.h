// Every device's input as one stream of the rules' events. A player can
// hold the same control on several devices at once (D on the keyboard and
// the stick pushed right, two fingers on Jump): a control counts as held
// while any device holds it, the stream sends its press when the first
// device takes it and its release when the last one lets go. So the stream
// never holds a press without its release or a release without its press,
// whatever the devices do, and the rules' sums (the walk speed above all)
// stay those of one keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "play/Input.h"
#include "world/Grid.h"

// What a player holds, whatever holds it: the game's keys and its two mouse
// buttons.
enum class Control : int32_t { WalkLeft, WalkRight, JumpW, Jump, Wind, Snow };
inline constexpr int32_t ControlCount = 6;

// The devices, one bit each, so that a control knows every device holding it.
using DeviceMask = uint32_t;
inline constexpr DeviceMask KeyboardDevice = 1u << 0;
inline constexpr DeviceMask MouseDevice = 1u << 1;
inline constexpr DeviceMask TouchDevice = 1u << 2;
inline constexpr int32_t MaxPads = 16;  // as many as the windowing library numbers
inline constexpr DeviceMask padDevice(int32_t slot) { return 1u << (3 + slot); }
inline constexpr DeviceMask AllDevices = ~DeviceMask{0};

struct HeldControls {
  std::array<DeviceMask, ControlCount> holders{};  // per control, the devices holding it
};

// The rules' code of a control: a key (KeyA, KeyD, KeyW, KeySpace) or a
// mouse button (MouseButtonLeft, MouseButtonRight).
InputEvent::Kind controlKind(Control control);
int32_t controlCode(Control control);

// The control of a rules key or button, where it is one; false for any other.
bool controlOfKey(int32_t key, Control& control);
bool controlOfButton(int32_t button, Control& control);

// `device` takes `control`; a mouse button's `point` is the world point of
// that device's cursor. Appends the press when no device held it before.
void takeControl(HeldControls& held, DeviceMask device, Control control, Vec2 point,
                 std::vector<InputEvent>& out);

// `device` lets go of `control` at `point`. Appends the release when it was
// the last device holding it; nothing when it did not hold it.
void letGoControl(HeldControls& held, DeviceMask device, Control control, Vec2 point,
                  std::vector<InputEvent>& out);

// `devices` stop holding `control` without a player letting go (the device
// gone, a finger taken away by the browser). A key that only they held is
// released, so the walk stops; a mouse button that only they held is let go
// without its release, which would cast: a wind drag cut off casts nothing,
// and the next press starts a new one.
void cutOffControl(HeldControls& held, DeviceMask devices, Control control, std::vector<InputEvent>& out);

// The devices are gone (unplugged, the page hidden, the window without the
// focus) and hold nothing now: every control they held is cut off.
void dropDevices(HeldControls& held, DeviceMask devices, std::vector<InputEvent>& out);

bool isHeld(const HeldControls& held, Control control);
bool holds(const HeldControls& held, DeviceMask device, Control control);
