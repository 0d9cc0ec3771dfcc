// The one movement step of every entity against the cell grid, and the three
// grid operations the enemies use to be solid and to look for ground.
#pragma once

#include "entities/Entity.h"
#include "world/Grid.h"

struct World;

// For entities every cell but Empty and Goal is solid; outside the grid is Empty.
bool isSolid(const World& world, int32_t x, int32_t y);

// Whether the box of `e`, with its position at `at`, covers a solid cell.
// A box edge exactly on a cell boundary does not reach into the next cell.
bool collides(const Entity& e, const Vec2& at, const World& world);

// The push out of the solid cells a box covers: 0.1 cells from each such
// cell's corner towards the box centre. A centre exactly on a corner gives no
// push from that cell, as its direction is undefined.
Vec2 pushOut(const World& world, const Vec2& corner, const IVec2& size);

// One step of 1/60 s: push-out (costing health), gravity, the velocity move
// in trials that halve on contact, the walk move with its small climb, the
// animation and the world's limits.
void physicsStep(Entity& e, World& world);

// The cells under an enemy's body, box edges included: Occupied cells become
// Empty (clearBody), Empty cells become Occupied (stampBody).
void clearBody(const Entity& e, World& world);
void stampBody(const Entity& e, World& world);

// Whether column `column` holds Snow or Ground somewhere below row `belowRow`.
bool hasSupport(const World& world, int32_t column, int32_t belowRow);
// Whether any of the columns firstColumn..lastColumn does; columns outside
// the grid have none.
bool hasSupportIn(const World& world, int32_t firstColumn, int32_t lastColumn, int32_t belowRow);
