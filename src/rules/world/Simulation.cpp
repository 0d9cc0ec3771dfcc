// One step of a world: the entities act, the snowflakes fall, drift in the
// wind and freeze into snow, and the gusts decay.

#include "random/Random.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace {

constexpr float FlakeGravity = 2.0f;      // cells/s taken from a flake's fall speed per step
constexpr float FlakeDamping = 0.9f;      // per step; with gravity a flake falls at 18 cells/s at most
constexpr float GustNearSquared = 10.0f;  // cells^2: closer flakes get the gust's full strength
constexpr float SettleChance = 0.15f;     // per step spent in a cell: buried or frozen
constexpr float ThinningChance = 0.1f;    // a frozen flake leaves the snowfall for good
constexpr float GustDecay = 0.95f;        // per step
constexpr float GustEndSquared = 1.1f;    // (cells/s)^2: a gust weaker than this is dropped

constexpr float GridWidth = static_cast<float>(WorldWidth);       // a new flake's column is below this
constexpr float TopRow = static_cast<float>(WorldHeight);         // new flakes start just above the grid
constexpr float LastColumn = static_cast<float>(WorldWidth - 1);  // right of this a flake has left
constexpr float LastRow = static_cast<float>(WorldHeight - 1);

bool isSnow(const World& world, int32_t x, int32_t y) { return world.cell(x, y) == CellType::Snow; }

bool hasSnowNeighbour(const World& world, IVec2 c) {
  return isSnow(world, c.x - 1, c.y - 1) || isSnow(world, c.x - 1, c.y) || isSnow(world, c.x - 1, c.y + 1) ||
         isSnow(world, c.x, c.y - 1) || isSnow(world, c.x, c.y + 1) || isSnow(world, c.x + 1, c.y - 1) ||
         isSnow(world, c.x + 1, c.y) || isSnow(world, c.x + 1, c.y + 1);
}

// Freezes flake i into cell c and sends it back to the top; returns true when
// the flake was removed, in which case the last flake now sits in slot i.
bool freezeSnowflake(World& world, size_t i, IVec2 c) {
  std::vector<Snowflake>& snowflakes = world.snowflakes;
  snowflakes[i].position = Vec2{randomFloat() * GridWidth, TopRow};  // keeps its velocity
  world.cell(c.x, c.y) = CellType::Snow;
  world.decorations.push_back({c.x, c.y, SnowSprite});
  if (randomFloat() < ThinningChance) {
    snowflakes[i] = snowflakes.back();
    snowflakes.pop_back();
    return true;
  }
  return false;
}

}  // namespace

void World::update(const Vec2& playerPosition) {
  // Entities first, so that their Occupied cells have moved when flakes look.
  for (size_t i = 0; i < entities.size(); ++i) {
    if (!entities[i]->dead) entities[i]->update(*this, playerPosition);
  }

  // Snowflakes, one at a time; a removal moves the last flake into the
  // slot, which is then processed in this same step, so every flake moves
  // exactly once.
  for (size_t i = 0; i < snowflakes.size();) {
    Snowflake& f = snowflakes[i];
    // The flake is read once and written once: kept in locals, its sums need
    // not go back to memory after every gust.
    Vec2 v = f.velocity;
    const Vec2 p = f.position;
    v.y = v.y - FlakeGravity;
    v.x = v.x + (randomFloat() * 2.0f - 1.0f);  // jitter
    // Every gust pushes along its own velocity, falling off with the squared
    // distance and capped within sqrt(10) cells (also when the distance is NaN).
    for (const Gust& g : gusts) {
      const float dx = g.position.x - p.x;
      const float dy = g.position.y - p.y;
      float q = dx * dx + dy * dy;
      if (!(q > GustNearSquared)) q = GustNearSquared;
      v.x = v.x + g.velocity.x / q;
      v.y = v.y + g.velocity.y / q;
    }
    v = Vec2{v.x * FlakeDamping, v.y * FlakeDamping};
    f.velocity = v;
    f.position = Vec2{p.x + v.x / StepsPerSecond, p.y + v.y / StepsPerSecond};

    if (f.position.y < 0.0f || f.position.x < 0.0f || f.position.x > LastColumn) {
      // Left the level: back to the top; above the top it simply falls back.
      f.position = Vec2{randomFloat() * GridWidth, TopRow};
      f.velocity = Vec2{0.0f, 0.0f};
      ++i;
      continue;
    }
    // The cell holding the flake's centre, floor(position + 0.5), with one
    // cell of margin all round so that its eight neighbours lie inside the
    // grid. For a floor from 1 to WorldWidth - 2 the sum lies in
    // [1, WorldWidth - 1), where the conversion toward zero is the floor.
    const float sx = f.position.x + 0.5f;
    const float sy = f.position.y + 0.5f;
    if (sx >= 1.0f && sx < LastColumn && sy >= 1.0f && sy < LastRow && randomFloat() < SettleChance) {
      const IVec2 c{static_cast<int32_t>(sx), static_cast<int32_t>(sy)};
      const CellType here = cell(c.x, c.y);
      if (here == CellType::Snow || here == CellType::Ground) {
        // Buried: back to the top.
        f.position = Vec2{randomFloat() * GridWidth, TopRow};
        f.velocity = Vec2{0.0f, 0.0f};
      } else if ((here == CellType::Empty || here == CellType::Occupied) && hasSnowNeighbour(*this, c)) {
        if (freezeSnowflake(*this, i, c)) continue;
      }
    }
    ++i;
  }

  for (size_t i = 0; i < gusts.size();) {
    Gust& g = gusts[i];
    g.velocity = Vec2{g.velocity.x * GustDecay, g.velocity.y * GustDecay};
    if (g.velocity.x * g.velocity.x + g.velocity.y * g.velocity.y < GustEndSquared) {
      g = gusts.back();
      gusts.pop_back();
    } else {
      ++i;
    }
  }
}
