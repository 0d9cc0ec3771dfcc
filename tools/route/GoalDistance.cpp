/*
 * Lists the Goal cells by one scan of the grid, then measures the straight gap from the player's
 * box to the nearest of them, so a caller can scan once and measure often.
 */
#include "GoalDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "play/PlayState.h"

std::vector<IVec2> goalCells(const World& world) {
  std::vector<IVec2> goals;
  for (int32_t x = 0; x < WorldWidth; ++x) {
    for (int32_t y = 0; y < WorldHeight; ++y) {
      if (world.cell(x, y) == CellType::Goal) goals.push_back(IVec2{x, y});
    }
  }
  return goals;
}

float goalDistance(const std::vector<IVec2>& goals, const Vec2& p) {
  float best = std::numeric_limits<float>::max();
  for (const IVec2& g : goals) {
    const float gx = static_cast<float>(g.x);
    const float gy = static_cast<float>(g.y);
    // At most one of the two differences is positive, and overlap leaves 0: a box whose left edge
    // is at 12 lies 1 from cell 10, which ends at 11.
    const float dx = std::max({0.0f, (p.x + GoalBoxLeft) - (gx + 1.0f), gx - (p.x + GoalBoxRight)});
    const float dy = std::max({0.0f, p.y - (gy + 1.0f), gy - (p.y + GoalBoxTop)});
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
  }
  return best;
}
