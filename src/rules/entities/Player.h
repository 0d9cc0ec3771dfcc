// The player's figure: a plain Entity that the game moves itself.
#pragma once

#include "entities/Entity.h"

// The player as the game starts it; its position is set when it is placed.
Entity newPlayer();
