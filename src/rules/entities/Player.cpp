#include "entities/Player.h"

#include "world/Sprites.h"

Entity newPlayer() { return Entity(Vec2{0.0f, 0.0f}, Vec2{4.0f, 0.0f}, IVec2{7, 11}, 0.005f, WizardSprite); }
