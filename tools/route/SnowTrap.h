// Growing snow where it is wanted: four wind drags, one a frame, each cast a
// little way from a target and blowing towards it, hold the falling flakes
// there, and a flake held beside snow soon freezes to it. Aimed just beyond
// the snow that lies nearest the goal along the way there, traps grow the
// snow along that way. Every point a drag passes lies inside the grid, where
// a player's cursor can be.
#pragma once

#include <cstdint>

#include "GoalField.h"
#include "world/Grid.h"

inline constexpr int32_t TrapDrags = 4;  // one from each side

struct SnowTrap {
  Vec2 from[TrapDrags]{};  // where each drag is pressed, the one blowing right first, then left, up, down
  Vec2 to[TrapDrags]{};    // where it is let go
};

// The trap around `target`, each gust cast `gust` cells from it (or as near
// as the grid allows) and as strong as the grid leaves room for its drag.
SnowTrap trapAround(Vec2 target, float gust);

// The way on from `cell` along the field: towards the neighbour it falls to
// most steeply, as a unit vector; nothing where no neighbour is nearer.
Vec2 downhill(const GoalField& field, IVec2 cell);
