// The player's figure: a plain Entity that the game moves itself.
#pragma once

#include "entities/Entity.h"

// The player's collision box: from 4 columns in, 7 cells wide and 11 high.
inline constexpr Vec2 PlayerBoxOffset{4.0f, 0.0f};  // cells from its position
inline constexpr IVec2 PlayerBoxSize{7, 11};        // cells

// The player as the game starts it; its position is set when it is placed.
Entity newPlayer();
