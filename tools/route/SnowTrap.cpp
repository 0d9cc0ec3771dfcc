#include "SnowTrap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float LongestDrag = 200.0f;  // cells: a drag across most of the screen, a gust of 10,000 cells/s
constexpr float GridRight = static_cast<float>(WorldWidth);
constexpr float GridTop = static_cast<float>(WorldHeight);
constexpr float EdgeRoom =
    0.5f;  // cells a gust's middle keeps from the grid's edge, so its drag has a length

}  // namespace

SnowTrap trapAround(Vec2 target, float gust) {
  const Vec2 towards[TrapDrags] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
  SnowTrap trap;
  for (int32_t k = 0; k < TrapDrags; ++k) {
    const Vec2 d = towards[k];
    const Vec2 middle{std::clamp(target.x - d.x * gust, EdgeRoom, GridRight - EdgeRoom),
                      std::clamp(target.y - d.y * gust, EdgeRoom, GridTop - EdgeRoom)};
    // As long as the grid lets it reach on both sides of its middle.
    const float room =
        d.x != 0.0f ? std::min(middle.x, GridRight - middle.x) : std::min(middle.y, GridTop - middle.y);
    const float half = std::min(room, LongestDrag * 0.5f);
    trap.from[k] = Vec2{middle.x - d.x * half, middle.y - d.y * half};
    trap.to[k] = Vec2{middle.x + d.x * half, middle.y + d.y * half};
  }
  return trap;
}

Vec2 downhill(const GoalField& field, IVec2 cell) {
  float best = fieldAt(field, cell.x, cell.y);
  Vec2 way{0.0f, 0.0f};
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      const float d = fieldAt(field, cell.x + dx, cell.y + dy);
      if (!(d < best)) continue;
      best = d;
      way = Vec2{static_cast<float>(dx), static_cast<float>(dy)};
    }
  }
  const float length = std::sqrt(way.x * way.x + way.y * way.y);
  return length > 0.0f ? Vec2{way.x / length, way.y / length} : way;
}
