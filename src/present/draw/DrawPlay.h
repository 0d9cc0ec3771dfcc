// A game in progress as sprites: a read of the state at one clock reading,
// written into the queue through its public operations. Nothing here
// changes the game, so a frame can be drawn any number of times.
#pragma once

#include <cstdint>

#include "entities/Entity.h"
#include "play/PlayState.h"
#include "queue/SpriteQueue.h"
#include "world/World.h"

// Decorations (snow glittering with the clock), snowflakes and live
// entities, in that order.
void drawWorld(const World& world, int64_t clockMillis, SpriteQueue& queue);

// The player's figure and, when `showStatusBar` is set, the health bar: a
// cap at each end and one segment per point of health.
void drawPlayer(const Entity& player, bool showStatusBar, SpriteQueue& queue);

// The world, then the player on top, with the health bar unless the level
// hides it.
void drawPlay(const PlayState& play, int64_t clockMillis, SpriteQueue& queue);
