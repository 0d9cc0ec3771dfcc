// The pieces every level is built from. Each Snow or Ground cell is made
// together with its decoration, so what a player sees is what is solid.
#pragma once

#include <cstdint>

#include "world/Grid.h"
#include "world/Sprites.h"

struct World;

// Sets cell (x, y) to Ground and appends its sprite-6 decoration.
void placeGround(World& world, int32_t x, int32_t y);
// Sets cell (x, y) to Snow and appends its sprite-3 decoration.
void placeSnow(World& world, int32_t x, int32_t y);

// A goal door centred on column position.x with its bottom on row
// position.y, over 3 x 2 Goal cells. Needs 1 <= x <= 248, 0 <= y <= 138.
void addGoal(World& world, IVec2 position);

// Replaces the snowflakes by `count` flakes at rest at random places.
void addSnowfall(World& world, int32_t count);

// A mass of terrain over columns x0 .. x1 - 1 between a ragged underside
// (down to about y0) and a bumpy top (up to y1). Needs 0 <= x0 < x1 <= 250
// and x0 + x1 >= 2.
void addIsland(World& world, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Four Snow cells around (x, y), which itself stays as it was; falling snow
// grows a lump from it. Needs 1 <= x <= 248, 1 <= y <= 138.
void addSnowSeed(World& world, int32_t x, int32_t y);
