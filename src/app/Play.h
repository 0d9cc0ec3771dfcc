// The play state and its rules, free of any window: the world being played,
// the player, the level index and the start of a wind drag; one frame's
// update with level progression; and what a key or a mouse button does.
// The window shell turns its events into these calls, the headless runner
// replays them from a file, and the tests call them directly.
#pragma once

#include <cstdint>
#include <memory>

#include "entities/Entity.h"
#include "world/Types.h"
#include "world/World.h"

struct SpriteQueue;

// Key, button and action codes as the windowing library numbers them.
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

struct Play {
  std::unique_ptr<World> world;  // always a complete world once started
  Entity player;                 // not in the world's entity list
  int32_t levelIndex = 0;        // only ever grows; the builder takes it modulo 11
  Vec2 dragStart{};              // world point of the last left press
};

// Builds the world for the current level index and places the player in it,
// as the game does at start. The player gets its initial values first.
void startPlay(Play& play);

// Puts the player at the world's start with full health and no velocity; its
// walking, ground flag and animation stay as they were.
void placePlayer(Play& play);

// One frame: move the player, test the goal, then step the world, or build
// the next level (goal) or the same one again (death) and step that once.
void updatePlay(Play& play);

// What a key event does to the player. Returns false when the key ends the
// game (Escape, with any action).
bool applyKey(Play& play, int32_t key, int32_t action);

// What a mouse button event does at a world point: a left drag casts wind,
// a right press casts snow from level 4 on.
void applyMouseButton(Play& play, int32_t button, int32_t action, Vec2 worldPoint);

// The world point under a cursor at (cx, cy) screen pixels from the window's
// top-left corner, for a window of w x h pixels and the view's scale and
// offset: the exact inverse of how sprites are placed.
Vec2 screenToWorld(double cx, double cy, int32_t w, int32_t h, Vec2 scale, Vec2 offset);

// Queues the world and then the player on top, with the health bar unless
// the level hides it.
void drawPlay(const Play& play, SpriteQueue& renderer);
