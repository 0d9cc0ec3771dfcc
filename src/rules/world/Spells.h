// The two spells. Wind adds a gust that steers the falling snow; snow turns
// the Snow cells around a point back into flakes. Neither touches entities.
#pragma once

#include <cstdint>

#include "world/Grid.h"

struct World;

// At most this many snowflakes are kept by the snow spell; past it a new
// flake takes the place of a random old one, or is dropped.
inline constexpr int32_t SnowflakeCap = 800;

// The angle in radians, from +y towards +x, that a draw r in [0, 1] names:
// r of a full turn, as the wind spell and the black mage take it.
inline float turnAngle(float r) { return r * Pi * 2.0f; }

// Adds a gust at `position` blowing along `direction` at 50 times its length;
// a zero direction becomes a random unit vector.
void castWind(World& world, const Vec2& position, Vec2 direction);

// Clears the Snow cells within 5 cells of `position`; two in three come back
// as flakes at rest in their cells. Any position is safe.
void castSnow(World& world, const Vec2& position);
