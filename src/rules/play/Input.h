// What a player does, as the rules see it: a key with its action, or a mouse
// button with its action at a world point, and what each does to a game in
// progress. The window's callbacks make these events; files replay them.
#pragma once

#include <cstdint>

#include "play/PlayState.h"
#include "world/Grid.h"

// Key, button and action codes as the windowing library numbers them, so
// that its events pass through unchanged.
inline constexpr int32_t KeySpace = 32;
inline constexpr int32_t KeyA = 65;
inline constexpr int32_t KeyD = 68;
inline constexpr int32_t KeyW = 87;
inline constexpr int32_t KeyEscape = 256;
inline constexpr int32_t ActionRelease = 0;
inline constexpr int32_t ActionPress = 1;
inline constexpr int32_t ActionRepeat = 2;
inline constexpr int32_t MouseButtonLeft = 0;
inline constexpr int32_t MouseButtonRight = 1;

// From this level index on the right button casts the snow spell.
inline constexpr int32_t SnowSpellLevel = 4;

struct InputEvent {
  enum class Kind { Key, MouseButton };
  Kind kind = Kind::Key;
  int32_t code = 0;    // key or button code
  int32_t action = 0;  // ActionRelease, ActionPress or ActionRepeat
  Vec2 point{};        // world point under the cursor, for a mouse button
};

inline InputEvent keyEvent(int32_t key, int32_t action) {
  return InputEvent{InputEvent::Kind::Key, key, action, Vec2{}};
}
inline InputEvent mouseEvent(int32_t button, int32_t action, Vec2 worldPoint) {
  return InputEvent{InputEvent::Kind::MouseButton, button, action, worldPoint};
}

// What a key event does to the player. Returns false when the key ends the
// game (Escape, with any action).
bool applyKey(PlayState& play, int32_t key, int32_t action);

// What a mouse button event does at a world point: a left drag casts wind,
// a right press casts snow from SnowSpellLevel on.
void applyMouseButton(PlayState& play, int32_t button, int32_t action, Vec2 worldPoint);

// Either of the two, as the event says. Returns false when it ends the game.
bool applyEvent(PlayState& play, const InputEvent& event);
