// A trap's four drags blow at its target from either side and from below and
// above: away from the grid's edges each is cast the given way from the
// target, as long as the grid leaves room on both sides of its middle (up to
// a drag across most of the screen); near an edge it stays inside the grid,
// so that every point it passes is one a player's cursor can reach, and
// still blows towards the target. The way on from the snow is the way down
// the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "SnowTrap.h"

namespace {

TEST(SnowTrap, BlowsAtItsTargetFromInsideTheGrid) {
  const struct {
    Vec2 target;
    float gust;
    bool awayFromEdges;
  } cases[] = {
      {{125.0f, 70.0f}, 12.0f, true},   {{130.0f, 15.0f}, 8.0f, false},   {{2.0f, 3.0f}, 16.0f, false},
      {{249.5f, 139.5f}, 10.0f, false}, {{-30.0f, 200.0f}, 12.0f, false},
  };
  const Vec2 towards[TrapDrags] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
  for (const auto& c : cases) {
    const SnowTrap trap = trapAround(c.target, c.gust);
    for (int32_t k = 0; k < TrapDrags; ++k) {
      const Vec2 from = trap.from[k], to = trap.to[k];
      const std::string what = "drag " + std::to_string(k) + " at (" + std::to_string(c.target.x) + ", " +
                               std::to_string(c.target.y) + ")";
      for (const Vec2 p : {from, to}) {
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 250.0f && p.y >= 0.0f && p.y <= 140.0f)
            << what << " passes (" << p.x << ", " << p.y << "), outside the grid";
      }
      const Vec2 drag{to.x - from.x, to.y - from.y};
      const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
      EXPECT_GT(drag.x * towards[k].x + drag.y * towards[k].y, 0.0f) << what << " blows the wrong way";
      EXPECT_LE(length, 200.0f) << what;
      if (!c.awayFromEdges) continue;
      const Vec2 middle{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
      EXPECT_EQ(middle.x, c.target.x - towards[k].x * c.gust) << what;
      EXPECT_EQ(middle.y, c.target.y - towards[k].y * c.gust) << what;
      const float room =
          k < 2 ? std::min(middle.x, 250.0f - middle.x) : std::min(middle.y, 140.0f - middle.y);
      EXPECT_EQ(length, 2.0f * std::min(room, 100.0f))
          << what << ": as long as the grid leaves room, up to 200";
    }
  }
}

TEST(SnowTrap, LeadsDownTheFieldFromTheSnow) {
  // A goal straight up from (10, 10), then one up and to the right.
  auto world = std::make_unique<World>();
  world->cell(10, 30) = CellType::Goal;
  const Vec2 up = downhill(goalField(*world), IVec2{10, 10});
  EXPECT_EQ(up.x, 0.0f);
  EXPECT_EQ(up.y, 1.0f);
  world = std::make_unique<World>();
  world->cell(40, 40) = CellType::Goal;
  const Vec2 diagonal = downhill(goalField(*world), IVec2{10, 10});
  EXPECT_NEAR(diagonal.x, 0.70710677f, 1e-6f);
  EXPECT_NEAR(diagonal.y, 0.70710677f, 1e-6f);
  // On the goal itself there is nowhere further to go.
  const Vec2 there = downhill(goalField(*world), IVec2{40, 40});
  EXPECT_EQ(there.x, 0.0f);
  EXPECT_EQ(there.y, 0.0f);
}

}  // namespace
