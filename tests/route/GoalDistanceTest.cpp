// The route finder steers by the distance to the goal: zero exactly where the
// game's goal test fires, and growing away from it.
#include <gtest/gtest.h>

#include <vector>

#include "GoalDistance.h"
#include "levels/Levels.h"
#include "play/PlayState.h"

namespace {

TEST(GoalDistance, IsZeroWhereTheGoalTestFiresAndGrowsAway) {
  PlayState state;
  startFreshPlay(state, 0);
  const std::vector<IVec2> goals = goalCells(*state.world);
  ASSERT_FALSE(goals.empty());
  const IVec2 g = goals.front();
  // Standing so that the goal cell lies just inside the right end of the box.
  const Vec2 touching{static_cast<float>(g.x) - 10.5f, static_cast<float>(g.y)};
  EXPECT_EQ(goalDistance(goals, touching), 0.0f);
  const float near = goalDistance(goals, Vec2{touching.x - 5.0f, touching.y});
  const float far = goalDistance(goals, Vec2{touching.x - 50.0f, touching.y + 30.0f});
  EXPECT_GT(near, 0.0f);
  EXPECT_GT(far, near);
  EXPECT_TRUE(goalCells(*buildWorld(10)).empty());
}

}  // namespace
