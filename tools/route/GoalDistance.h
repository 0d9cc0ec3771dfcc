// How far the player is from touching a goal: the distance between the box
// the goal test looks at (GoalBoxLeft and the rest, beside the play state)
// and the nearest Goal cell, 0 when they touch.
#pragma once

#include <vector>

#include "world/Grid.h"
#include "world/World.h"

// Every Goal cell of the world, in grid order.
std::vector<IVec2> goalCells(const World& world);

// In cells; a large number when there are no goal cells.
float goalDistance(const std::vector<IVec2>& goals, const Vec2& playerPosition);
