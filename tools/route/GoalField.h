// How far each cell of a world is from the goal along a way through it: the
// length of the shortest path of steps to the eight neighbours (a diagonal
// step counts the square root of 2) that passes no Ground, which never
// changes while a level is played. Snow counts as passable, as it grows and
// can be cleared. Where the straight distance points through a mass of
// Ground, this one leads around it: the way a line of play, or the snow it
// grows, has to take.
#pragma once

#include <vector>

#include "world/Grid.h"
#include "world/World.h"

struct GoalField {
  std::vector<float> cells;  // column-major as the world's grid; Unreachable where no path leads
};

inline constexpr float Unreachable = 1.0e9f;  // cells: no path from here to the goal

GoalField goalField(const World& world);

// The cell's distance; Unreachable outside the grid.
float fieldAt(const GoalField& field, int32_t x, int32_t y);

// The Snow cell nearest the goal along the field, the first in grid order
// among equals; false when the world holds no Snow the field reaches.
bool nearestSnow(const GoalField& field, const World& world, IVec2& cell, float& distance);
