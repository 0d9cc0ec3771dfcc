// The route finder keeps the lines of play that score lowest: the distance to
// the goal, a quarter of a cell more for each earlier visit of the line's
// area, and a cell more for every 20 points of health lost.
#include <gtest/gtest.h>

#include "LineScore.h"

namespace {

TEST(LineScore, IsTheDistancePlusAQuarterPerVisitAndACellPerTwentyHealthLost) {
  const struct {
    float distance, visits, health;
    float score;
  } cases[] = {{12.5f, 0, 100, 12.5f},
               {12.5f, 3, 100, 13.25f},
               {12.5f, 0, 80, 13.5f},
               {0, 4, 80, 2.0f},
               {40, 1, 60, 42.25f}};
  for (const auto& c : cases) {
    EXPECT_EQ(lineScore(c.distance, c.visits, c.health), c.score)
        << "a line " << c.distance << " cells from the goal, in an area visited " << c.visits
        << " times before, with health " << c.health;
  }
}

}  // namespace
