#include "entities/Player.h"

#include "world/Sprites.h"

Entity newPlayer() { return Entity(Vec2{0.0f, 0.0f}, PlayerBoxOffset, PlayerBoxSize, 0.005f, WizardSprite); }
