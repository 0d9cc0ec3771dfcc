/*
 * Writes terrain, goals and snow cells straight into a world's grid and appends matching sprites
 * to its decoration list. A later write to a cell replaces the earlier type, but the earlier
 * decoration stays, so the order of calls matters. Snowfall and islands draw from the random
 * source, so changing the number or order of draws changes everything built after them.
 */
#include "levels/LevelPrimitives.h"

#include <algorithm>

#include "random/Random.h"
#include "world/World.h"

void placeGround(World& world, int32_t x, int32_t y) {
  world.cell(x, y) = CellType::Ground;
  world.decorations.push_back({x, y, GroundSprite});
}

void placeSnow(World& world, int32_t x, int32_t y) {
  world.cell(x, y) = CellType::Snow;
  world.decorations.push_back({x, y, SnowSprite});
}

void addGoal(World& world, IVec2 position) {
  // The door is 15 x 18 cells; its left edge is 7 columns left of the centre.
  world.decorations.push_back({position.x - 7, position.y, DoorSprite});
  for (int32_t x = position.x - 1; x <= position.x + 1; ++x) {
    world.cell(x, position.y) = CellType::Goal;
    world.cell(x, position.y + 1) = CellType::Goal;
  }
}

void addSnowfall(World& world, int32_t count) {
  world.snowflakes.resize(static_cast<size_t>(count));
  for (Snowflake& f : world.snowflakes) {
    f.velocity = Vec2{0.0f, 0.0f};
    const float a = randomFloat();  // the height is drawn first
    const float b = randomFloat();
    f.position = Vec2{b * static_cast<float>(WorldWidth), a * static_cast<float>(WorldHeight)};
  }
}

void addIsland(World& world, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  float noise[10];
  for (float& n : noise) n = randomFloat();

  const int32_t h = (y1 - y0) / 3;
  const int32_t base = y1 - h;
  // The midpoint column; the falloff reaches 0 at the edge only when x0 = 0.
  const int32_t m = (x0 + x1) / 2;

  for (int32_t x = x0; x < x1; ++x) {
    const float w = 1.0f - static_cast<float>((x - m) * (x - m)) / static_cast<float>(m * m);
    const float r = randomFloat();
    // With y0 = 80 and y1 = 110, base is 100; r = 0.5 and w = 1 then give 100 - 10 - 2 = 88.
    const int32_t bottom =
        static_cast<int32_t>(static_cast<float>(base) - r * static_cast<float>(base - y0) * w) - 2;
    const float n = noise[(x / 12) % 10] * 0.25f + noise[(x / 6) % 10] * 0.5f + noise[(x / 3) % 10];
    // The weights add up to 1.75, so the bump stays within h and the top within y1.
    const int32_t bump = static_cast<int32_t>(n * static_cast<float>(h) / 1.75f);
    const int32_t top =
        std::min(static_cast<int32_t>(static_cast<float>(bump) * w + static_cast<float>(base)), 139);

    // With y0 = 0 the underside can reach row -2; clamping first lets row 0 count as the edge row.
    const int32_t first = std::max(bottom, 0);
    for (int32_t y = first; y <= top; ++y) {
      // The two edge rows of the run may come out as snow.
      if ((y == first || y == top) && randomFloat() < 0.1f) {
        placeSnow(world, x, y);
      } else {
        placeGround(world, x, y);
      }
    }
  }
}

void addSnowSeed(World& world, int32_t x, int32_t y) {
  placeSnow(world, x - 1, y);
  placeSnow(world, x + 1, y);
  placeSnow(world, x, y - 1);
  placeSnow(world, x, y + 1);
}
