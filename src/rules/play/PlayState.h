// A game in progress, free of any window: the world being played, the
// player, the level index and the start of a wind drag; its start, and one
// frame's update with level progression. Input reaches it through the frame
// step (play/Step.h), which the game, its tools and the tests all call.
#pragma once

#include <cstdint>
#include <memory>

#include "entities/Entity.h"
#include "world/Grid.h"
#include "world/World.h"

// The box the goal test looks at, relative to the player's position:
// columns floor(x + GoalBoxLeft) up to ceil(x + GoalBoxRight), rows floor(y)
// up to ceil(y + GoalBoxTop), the upper ends excluded.
inline constexpr float GoalBoxLeft = 2.0f;    // cells
inline constexpr float GoalBoxRight = 11.0f;  // cells
inline constexpr float GoalBoxTop = 11.0f;    // cells

struct PlayState {
  std::unique_ptr<World> world;  // always a complete world once started
  Entity player;                 // not in the world's entity list
  int32_t levelIndex = 0;        // only ever grows; the level builder takes it modulo LevelCount
  Vec2 dragStart{};              // world point of the last left press
};

// Builds the world for the current level index and places the player in it,
// as the game does at start. The player gets its initial values first.
void startPlay(PlayState& play);

// A game as the process starts one, but on level `levelIndex`: the random
// source back at its seed, a fresh state, the level built and the player
// placed. Some levels draw from the source as they find it, so every replay,
// tool and test that starts a run starts it here, and the same input then
// gives the same game.
void startFreshPlay(PlayState& play, int32_t levelIndex);

// Puts the player at the world's start with full health and no velocity; its
// walking, ground flag and animation stay as they were.
void placePlayer(PlayState& play);

// One frame: move the player, test the goal, then step the world, or build
// the next level (goal) or the same one again (death) and step that once.
void updatePlay(PlayState& play);
