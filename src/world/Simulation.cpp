// One step of a world: the entities act, the snowflakes fall, drift in the
// wind and freeze into snow, and the gusts decay.
#include <cmath>

#include "assets/Atlas.h"
#include "levels/Random.h"
#include "world/World.h"

namespace {

constexpr float FlakeGravity = 2.0f;     // cells/s taken from a flake's fall speed per step
constexpr float FlakeDamping = 0.9f;     // per step; with gravity a flake falls at 18 cells/s at most
constexpr float GustNearSquared = 10.0f; // cells^2: closer flakes get the gust's full strength
constexpr float SettleChance = 0.15f;    // per step spent in a cell: buried or frozen
constexpr float ThinningChance = 0.1f;   // a frozen flake leaves the snowfall for good
constexpr float GustDecay = 0.95f;       // per step
constexpr float GustEndSquared = 1.1f;   // (cells/s)^2: a gust weaker than this is dropped
constexpr float TopRow = 140.0f;

void sendToTop(Snowflake& f) {
  f.position = Vec2{randomFloat() * 250.0f, TopRow};
  f.velocity = Vec2{0.0f, 0.0f};
}

bool isSnow(const World& world, int32_t x, int32_t y) { return world.cell(x, y) == CellType::Snow; }

bool hasSnowNeighbour(const World& world, IVec2 c) {
  return isSnow(world, c.x - 1, c.y - 1) || isSnow(world, c.x - 1, c.y) || isSnow(world, c.x - 1, c.y + 1) ||
         isSnow(world, c.x, c.y - 1) || isSnow(world, c.x, c.y + 1) || isSnow(world, c.x + 1, c.y - 1) ||
         isSnow(world, c.x + 1, c.y) || isSnow(world, c.x + 1, c.y + 1);
}

}  // namespace

bool World::freezeSnowflake(size_t i, IVec2 c) {
  snowflakes[i].position = Vec2{randomFloat() * 250.0f, TopRow};  // keeps its velocity
  cell(c.x, c.y) = CellType::Snow;
  decorations.push_back({c.x, c.y, SnowSprite});
  if (randomFloat() < ThinningChance) {
    snowflakes[i] = snowflakes.back();
    snowflakes.pop_back();
    return true;
  }
  return false;
}

void World::update(const Vec2& playerPosition) {
  // Entities first, so that their Occupied cells have moved when flakes look.
  for (size_t i = 0; i < entities.size(); ++i) {
    if (!entities[i]->dead) entities[i]->update(*this, playerPosition);
  }

  // Snowflakes; a removal moves the last flake into the slot, which is then
  // processed in this same step, so every flake moves exactly once.
  for (size_t i = 0; i < snowflakes.size();) {
    Snowflake& f = snowflakes[i];
    f.velocity.y = f.velocity.y - FlakeGravity;
    f.velocity.x = f.velocity.x + (randomFloat() * 2.0f - 1.0f);
    // Every gust pushes along its own velocity, falling off with the squared
    // distance and capped within sqrt(10) cells.
    for (const Gust& g : gusts) {
      const float dx = g.position.x - f.position.x;
      const float dy = g.position.y - f.position.y;
      float q = dx * dx + dy * dy;
      if (!(q > GustNearSquared)) q = GustNearSquared;
      f.velocity.x = f.velocity.x + g.velocity.x / q;
      f.velocity.y = f.velocity.y + g.velocity.y / q;
    }
    f.velocity = Vec2{f.velocity.x * FlakeDamping, f.velocity.y * FlakeDamping};
    f.position = Vec2{f.position.x + f.velocity.x / 60.0f, f.position.y + f.velocity.y / 60.0f};

    if (f.position.y < 0.0f || f.position.x < 0.0f || f.position.x > 249.0f) {
      sendToTop(f);  // left the level; above the top it simply falls back
      ++i;
      continue;
    }
    // The cell holding the flake's centre, with one cell of margin all round
    // so that its eight neighbours lie inside the grid.
    const float cx = std::floor(f.position.x + 0.5f);
    const float cy = std::floor(f.position.y + 0.5f);
    if (cx >= 1.0f && cx <= 248.0f && cy >= 1.0f && cy <= 138.0f && randomFloat() < SettleChance) {
      const IVec2 c{static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
      const CellType here = cell(c.x, c.y);
      if (here == CellType::Snow || here == CellType::Ground) {
        sendToTop(f);  // buried
      } else if ((here == CellType::Empty || here == CellType::Occupied) && hasSnowNeighbour(*this, c)) {
        if (freezeSnowflake(i, c)) continue;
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
