// The player's figure: a plain Entity that the game moves itself, drawn on
// top of the world together with its health bar.
#pragma once

#include "entities/Entity.h"

struct SpriteQueue;

// The player as the game starts it; its position is set when it is placed.
Entity newPlayer();

// Queues the figure and, when `showStatusBar` is set, the health bar: a cap
// at each end and one segment per point of health.
void drawPlayer(const Entity& player, SpriteQueue& renderer, bool showStatusBar);
