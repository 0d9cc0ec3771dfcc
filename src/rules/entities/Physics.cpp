#include "entities/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "world/World.h"

namespace {

constexpr float FrameSeconds = 1.0f / StepsPerSecond;  // one step: the longest trial move
constexpr float ShortestTrial = 0.0010416667f;         // 1/960 s: a trial this short is never applied
constexpr float StepLift = 0.11f;                      // cells lifted per blocked walk trial
constexpr float FallLimit = -20.0f;                    // below this row an entity is out of the world
constexpr float RightmostX = static_cast<float>(WorldWidth - 1);  // no entity stands further right
constexpr float TopY = static_cast<float>(WorldHeight);           // nor higher than the top edge
constexpr float PushPerCell = 0.1f;      // cells each solid cell in the box pushes it out by
constexpr float HealthPerPush = 2.0f;    // health lost per cell of push-out
constexpr float AnimationFrames = 2.0f;  // sprites in a walk cycle: the base one and the next

// Cell index of a coordinate, clamped far outside the grid so that the
// conversion is always defined; cells out there count as Empty anyway.
int32_t cellIndex(float v) { return static_cast<int32_t>(std::clamp(v, -1024.0f, 1024.0f)); }

int32_t floorCell(float v) { return cellIndex(std::floor(v)); }
int32_t ceilCell(float v) { return cellIndex(std::ceil(v)); }

// The two tests a cell is put to; lambdas, so that the scans below inline them.
constexpr auto solidValue = [](CellType c) { return c != CellType::Empty && c != CellType::Goal; };
constexpr auto supportValue = [](CellType c) { return c == CellType::Snow || c == CellType::Ground; };

// Whether any cell of columns x0..x1-1, rows y0..y1-1, all inside the grid,
// passes the test. The entities look at hundreds of cells a frame; a
// column's cells are or-ed together without a branch per cell, which the
// compiler turns into a few wide tests, and the answer is looked at once
// per column.
template <typename Test>
bool anyInRegion(const World& world, int32_t x0, int32_t x1, int32_t y0, int32_t y1, Test test) {
  for (int32_t x = x0; x < x1; ++x) {
    const CellType* column = &world.cells[x * WorldHeight];
    uint32_t hits = 0;
    for (int32_t y = y0; y < y1; ++y) hits |= static_cast<uint32_t>(test(column[y]));
    if (hits != 0) return true;
  }
  return false;
}

// Whether any cell of columns x0..x1-1, rows y0..y1-1 is solid.
bool anySolid(const World& world, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return anyInRegion(world, std::max(x0, 0), std::min(x1, WorldWidth), std::max(y0, 0),
                     std::min(y1, WorldHeight), solidValue);
}

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The inclusive cell range under a body: the box plus, where its right or
// top edge lies on a cell boundary, one more column or row.
struct BodyRange {
  int32_t x0, y0, x1, y1;
};

BodyRange bodyRange(const Entity& e) {
  const float cx = e.position.x + e.boxOffset.x;
  const float cy = e.position.y + e.boxOffset.y;
  BodyRange r{};
  r.x0 = std::max(cellIndex(std::trunc(cx)), 0);
  r.y0 = std::max(cellIndex(std::trunc(cy)), 0);
  r.x1 = std::min(cellIndex(std::trunc(cx + static_cast<float>(e.boxSize.x))), WorldWidth - 1);
  r.y1 = std::min(cellIndex(std::trunc(cy + static_cast<float>(e.boxSize.y))), WorldHeight - 1);
  return r;
}

}  // namespace

bool isSolid(const World& world, int32_t x, int32_t y) {
  return insideGrid(x, y) && solidValue(world.cell(x, y));
}

bool collides(const Entity& e, const Vec2& at, const World& world) {
  const float cx = at.x + e.boxOffset.x;
  const float cy = at.y + e.boxOffset.y;
  return anySolid(world, floorCell(cx), floorCell(cy), ceilCell(cx + static_cast<float>(e.boxSize.x)),
                  ceilCell(cy + static_cast<float>(e.boxSize.y)));
}

Vec2 pushOut(const World& world, const Vec2& corner, const IVec2& size) {
  Vec2 out{0.0f, 0.0f};
  const int32_t x0 = std::max(floorCell(corner.x), 0);
  const int32_t y0 = std::max(floorCell(corner.y), 0);
  const int32_t x1 = std::min(ceilCell(corner.x + static_cast<float>(size.x)), WorldWidth);
  const int32_t y1 = std::min(ceilCell(corner.y + static_cast<float>(size.y)), WorldHeight);
  // Nearly always no cell pushes: that is answered without the sums.
  if (!anySolid(world, x0, y0, x1, y1)) return out;
  const Vec2 centre{corner.x + static_cast<float>(size.x) * 0.5f,
                    corner.y + static_cast<float>(size.y) * 0.5f};
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      if (!solidValue(world.cell(x, y))) continue;
      // From the cell's integer corner, not its middle, towards the centre.
      const Vec2 d{centre.x - static_cast<float>(x), centre.y - static_cast<float>(y)};
      const float len = length(d);
      if (len == 0.0f) continue;
      out.x = out.x + (PushPerCell * d.x) / len;
      out.y = out.y + (PushPerCell * d.y) / len;
    }
  }
  return out;
}

void physicsStep(Entity& e, World& world) {
  // 1. Solid cells inside the box push it out and cost twice the push.
  const Vec2 push =
      pushOut(world, Vec2{e.position.x + e.boxOffset.x, e.position.y + e.boxOffset.y}, e.boxSize);
  e.position = Vec2{e.position.x + push.x, e.position.y + push.y};
  e.health = e.health - HealthPerPush * length(push);

  // 2. Gravity.
  e.velocity = Vec2{e.velocity.x + e.acceleration.x / StepsPerSecond,
                    e.velocity.y + e.acceleration.y / StepsPerSecond};

  // 3. An embedded entity moves only by the push-out.
  if (!collides(e, e.position, world)) {
    // 4. The velocity move: trials of 1/60, 1/120, 1/240 and 1/480 s; the
    // first free one is taken and the velocity keeps that fraction.
    for (float t = FrameSeconds;; t *= 0.5f) {
      if (!(t > ShortestTrial)) {
        e.velocity = Vec2{0.0f, 0.0f};
        e.onGround = true;  // blocked by a floor, a ceiling or a wall
        break;
      }
      const Vec2 trial{e.position.x + e.velocity.x * t, e.position.y + e.velocity.y * t};
      if (collides(e, trial, world)) continue;
      e.position = trial;
      const float kept = t * StepsPerSecond;
      e.velocity = Vec2{e.velocity.x * kept, e.velocity.y * kept};
      e.onGround = false;
      break;
    }

    // 5. The walk move: every blocked trial lifts the entity a little before
    // the next, shorter one; that is how it walks up steps.
    for (float t = FrameSeconds; t > ShortestTrial; t *= 0.5f) {
      const Vec2 trial{e.position.x + e.walkVelocity.x * t, e.position.y + e.walkVelocity.y * t};
      if (!collides(e, trial, world)) {
        e.position = trial;
        break;
      }
      e.position.y = e.position.y + StepLift;
    }
  }

  // 6. The animation runs with the commanded walking speed.
  e.animPhase = std::fmod(length(e.walkVelocity) * e.animSpeed + e.animPhase, AnimationFrames);

  // 7. The world's limits.
  if (e.position.y < FallLimit) e.dead = true;
  if (e.position.x < 0.0f) e.position.x = 0.0f;
  if (e.position.x >= RightmostX) e.position.x = RightmostX;
  if (e.position.y >= TopY) e.position.y = TopY;
  if (e.health <= 0.0f) e.dead = true;
}

// Turns every `from` cell under the body into `to`.
static void replaceUnderBody(const Entity& e, World& world, CellType from, CellType to) {
  const BodyRange r = bodyRange(e);
  for (int32_t x = r.x0; x <= r.x1; ++x) {
    for (int32_t y = r.y0; y <= r.y1; ++y) {
      if (world.cell(x, y) == from) world.cell(x, y) = to;
    }
  }
}

void clearBody(const Entity& e, World& world) {
  replaceUnderBody(e, world, CellType::Occupied, CellType::Empty);
}

void stampBody(const Entity& e, World& world) {
  replaceUnderBody(e, world, CellType::Empty, CellType::Occupied);
}

bool hasSupport(const World& world, int32_t column, int32_t belowRow) {
  if (column < 0 || column >= WorldWidth) return false;
  return anyInRegion(world, column, column + 1, 0, std::min(belowRow, WorldHeight), supportValue);
}

bool hasSupportIn(const World& world, int32_t firstColumn, int32_t lastColumn, int32_t belowRow) {
  return anyInRegion(world, std::max(firstColumn, 0), std::min(lastColumn + 1, WorldWidth), 0,
                     std::min(belowRow, WorldHeight), supportValue);
}
