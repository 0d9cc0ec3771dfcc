// A search that grows snow steers by the way to the goal around the Ground
// in between, not straight through it: a wall makes the way as long as the
// detour over it, snow does not block it, an enclosed cell has none, and the
// snow that counts is the one whose way is shortest.
#include <gtest/gtest.h>

#include <memory>

#include "GoalField.h"

namespace {

// A goal at (60, 10) behind a wall of Ground in column 50, rows 0 to 29.
std::unique_ptr<World> walledGoal() {
  auto world = std::make_unique<World>();
  world->cell(60, 10) = CellType::Goal;
  for (int32_t y = 0; y < 30; ++y) world->cell(50, y) = CellType::Ground;
  return world;
}

TEST(GoalField, LeadsAroundGroundAndThroughSnow) {
  std::unique_ptr<World> world = walledGoal();
  const GoalField open = goalField(*world);
  EXPECT_EQ(fieldAt(open, 60, 10), 0.0f);
  EXPECT_EQ(fieldAt(open, 55, 10), 5.0f) << "five straight steps, nothing in between";
  // From (40, 10) up to (50, 30) over the wall and down again: each half ten
  // straight steps and ten diagonal ones, not the 20 straight through.
  EXPECT_NEAR(fieldAt(open, 40, 10), 20.0f + 20.0f * 1.4142135f, 1e-3f) << "the way over the wall";
  EXPECT_EQ(fieldAt(open, 50, 5), Unreachable) << "a Ground cell has no way";
  EXPECT_EQ(fieldAt(open, -1, 5), Unreachable) << "outside the grid";

  // Snow in the wall's place is passed as if it were air.
  for (int32_t y = 0; y < 30; ++y) world->cell(50, y) = CellType::Snow;
  EXPECT_EQ(fieldAt(goalField(*world), 40, 10), 20.0f);

  // A cell walled in all round cannot be reached.
  std::unique_ptr<World> boxed = walledGoal();
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) boxed->cell(100 + dx, 100 + dy) = CellType::Ground;
  EXPECT_EQ(fieldAt(goalField(*boxed), 100, 100), Unreachable);
}

TEST(GoalField, NearestSnowIsTheOneWithTheShortestWay) {
  std::unique_ptr<World> world = walledGoal();
  IVec2 cell{};
  float distance = 0.0f;
  EXPECT_FALSE(nearestSnow(goalField(*world), *world, cell, distance)) << "a world without snow";
  // (45, 10) is nearer in a straight line than (70, 30), but behind the wall.
  world->cell(45, 10) = CellType::Snow;
  world->cell(70, 30) = CellType::Snow;
  const GoalField field = goalField(*world);
  ASSERT_TRUE(nearestSnow(field, *world, cell, distance));
  EXPECT_EQ(cell.x, 70);
  EXPECT_EQ(cell.y, 30);
  EXPECT_EQ(distance, fieldAt(field, 70, 30));
}

}  // namespace
