#include "world/Spells.h"

#include <algorithm>
#include <cmath>

#include "math/Trigonometry.h"
#include "random/Random.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace {

constexpr float GustSpeedPerCell = 50.0f;  // cells/s of gust per cell of drag
constexpr int32_t SnowRadius = 5;          // cells
constexpr float FlakeChance = 0.66f;       // a cleared cell comes back as a flake

// The cell holding a point on one axis, clamped into 0..limit. The clamp is
// done before the conversion so that any float, however far out, is safe.
int32_t clampedCell(float v, int32_t limit) {
  const float c = std::clamp(std::floor(v + 0.5f), 0.0f, static_cast<float>(limit));
  return static_cast<int32_t>(c);
}

IVec2 clampedCell(Vec2 p) {
  return IVec2{clampedCell(p.x, WorldWidth - 1), clampedCell(p.y, WorldHeight - 1)};
}

// Removes every sprite-3 decoration of cell (x, y), moving the last one into
// each gap and looking at that slot again.
void removeSnowDecorations(World& world, int32_t x, int32_t y) {
  auto& list = world.decorations;
  for (size_t j = 0; j < list.size();) {
    if (list[j].x == x && list[j].y == y && list[j].sprite == SnowSprite) {
      list[j] = list.back();
      list.pop_back();
    } else {
      ++j;
    }
  }
}

void addFlake(World& world, const Snowflake& flake) {
  if (world.snowflakes.size() == static_cast<size_t>(SnowflakeCap)) {
    const float r = randomFloat();
    world.snowflakes[static_cast<size_t>(r * static_cast<float>(SnowflakeCap - 1))] = flake;
  } else {
    world.snowflakes.push_back(flake);
  }
}

}  // namespace

void castWind(World& world, const Vec2& position, Vec2 direction) {
  if (std::sqrt(direction.x * direction.x + direction.y * direction.y) == 0.0f) {
    // A click without a drag: a unit vector at a random angle from +y towards +x.
    const float a = turnAngle(randomFloat());
    direction = Vec2{sine(a), cosine(a)};
  }
  // Not normalised: a longer drag blows harder.
  world.gusts.push_back({position, Vec2{direction.x * GustSpeedPerCell, direction.y * GustSpeedPerCell}});
}

void castSnow(World& world, const Vec2& position) {
  const float radius = static_cast<float>(SnowRadius);
  const IVec2 lo = clampedCell(Vec2{position.x - radius, position.y - radius});
  const IVec2 c = clampedCell(position);
  const IVec2 hi = clampedCell(Vec2{position.x + radius, position.y + radius});
  // The high bounds are excluded, the low ones not.
  for (int32_t x = lo.x; x < hi.x; ++x) {
    for (int32_t y = lo.y; y < hi.y; ++y) {
      const int32_t dx = x - c.x;
      const int32_t dy = y - c.y;
      if (dx * dx + dy * dy > SnowRadius * SnowRadius || world.cell(x, y) != CellType::Snow) continue;
      world.cell(x, y) = CellType::Empty;
      if (randomFloat() < FlakeChance) {
        addFlake(world, Snowflake{{static_cast<float>(x), static_cast<float>(y)}, {0.0f, 0.0f}});
      }
      removeSnowDecorations(world, x, y);
    }
  }
}
