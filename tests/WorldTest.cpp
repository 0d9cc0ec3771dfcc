// A world's life: what an empty one holds and draws, how its grid is laid
// out, and that it owns its entities.
#include <gtest/gtest.h>

#include "Support.h"
#include "draw/DrawPlay.h"
#include "entities/Snowman.h"

namespace {

TEST(World, EmptyWorldHoldsNothingAndDrawsNothing) {
  const auto world = emptyWorld();
  EXPECT_EQ(countCells(*world, CellType::Empty), WorldWidth * WorldHeight);
  EXPECT_TRUE(world->decorations.empty() && world->snowflakes.empty() && world->gusts.empty() &&
              world->entities.empty());
  EXPECT_EQ(world->startPosition.x, 0.0f);
  EXPECT_EQ(world->startPosition.y, 0.0f);
  EXPECT_FALSE(world->goalReached);
  EXPECT_FALSE(world->hideStatusBar);
  SpriteQueue queue = recordingQueue();
  drawWorld(*world, 0, queue);
  EXPECT_TRUE(queue.vertices.empty());
  // Cell (x, y) is element x * 140 + y.
  world->cell(3, 5) = CellType::Goal;
  EXPECT_EQ(world->cells[3 * 140 + 5], CellType::Goal);
}

// Counts the entities alive, to see that the world deletes what it owns.
struct CountedSnowman : Snowman {
  static inline int alive = 0;
  explicit CountedSnowman(Vec2 p) : Snowman(p) { ++alive; }
  ~CountedSnowman() override { --alive; }
};

TEST(World, DestroysTheEntitiesItOwns) {
  {
    auto world = emptyWorld();
    world->entities.push_back(std::make_unique<CountedSnowman>(Vec2{1, 1}));
    world->entities.push_back(std::make_unique<CountedSnowman>(Vec2{2, 2}));
    world->entities[0]->dead = true;  // dead ones stay in the list until the end
    EXPECT_EQ(CountedSnowman::alive, 2);
  }
  EXPECT_EQ(CountedSnowman::alive, 0);
}

}  // namespace
