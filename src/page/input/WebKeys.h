// The page's keys by physical position (KeyboardEvent.code), so the game's
// keys sit where they sit on the desktop whatever the keyboard's layout.
#pragma once

#include <cstdint>
#include <string_view>

#include "play/Input.h"

// A code that is none of the game's keys.
inline constexpr int32_t NoKey = -1;

// The rules' key code for a KeyboardEvent.code: A, D, W and Space, as the
// desktop's keys; NoKey for any other. Escape belongs to the browser.
inline int32_t keyForCode(std::string_view code) {
  if (code == "KeyA") return KeyA;
  if (code == "KeyD") return KeyD;
  if (code == "KeyW") return KeyW;
  if (code == "Space") return KeySpace;
  return NoKey;
}

// A button that is none of the game's.
inline constexpr int32_t NoButton = -1;

// The page's mouse buttons (MouseEvent.button: 0 main, 1 middle, 2 second)
// as the rules number them; NoButton for any other.
inline int32_t buttonForPageButton(int32_t button) {
  if (button == 0) return MouseButtonLeft;
  if (button == 2) return MouseButtonRight;
  return NoButton;
}
