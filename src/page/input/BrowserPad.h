// A gamepad as the browser's Gamepad API gives it, polled every frame. Only
// the "standard" mapping says which button is which; a pad the browser
// gives without it is not guessed at, and plays no part in the game.
#pragma once

#include <array>
#include <cstdint>

#include "devices/Gamepad.h"

// The standard mapping's buttons (the triggers among them, with their
// travel as the value) and its axes, as the browser numbers them.
inline constexpr int32_t StandardButtonCount = 17;
inline constexpr int32_t StandardAxisCount = 4;
// Room for the name the browser gives a pad, shown when it is not known.
inline constexpr size_t PadNameBytes = 64;

struct BrowserPad {
  bool connected = false;
  bool standard = false;  // its mapping is "standard"
  std::array<bool, StandardButtonCount> pressed{};
  std::array<double, StandardButtonCount> values{};  // 0 let go to 1 pushed home
  std::array<double, StandardAxisCount> axes{};      // -1 to 1, right and down positive
  std::array<char, PadNameBytes> name{};             // the browser's id of the pad, ending in 0
};

// The pad in the controls' layout; not connected unless it is a standard pad.
PadState padStateOf(const BrowserPad& pad);
