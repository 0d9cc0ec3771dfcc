// The wind spell adds gusts; the snow spell turns snow back into flakes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "Support.h"
#include "math/Trigonometry.h"
#include "random/Random.h"
#include "world/Spells.h"

namespace {

TEST(WindSpell, BlowsAlongTheDragAtFiftyTimesItsLength) {
  auto world = emptyWorld();
  randomState = 42;
  castWind(*world, Vec2{20, 30}, Vec2{3, 4});
  ASSERT_EQ(world->gusts.size(), 1u);
  EXPECT_EQ(world->gusts[0].position.x, 20.0f);
  EXPECT_EQ(world->gusts[0].position.y, 30.0f);
  EXPECT_EQ(world->gusts[0].velocity.x, 150.0f);
  EXPECT_EQ(world->gusts[0].velocity.y, 200.0f);
  EXPECT_EQ(randomState, 42u);
}

TEST(WindSpell, AClickBlowsAtFiftyInARandomDirectionWithOneDraw) {
  auto world = emptyWorld();
  randomState = 42;
  const float r = randomFloat();
  const float a = r * 3.1415927f * 2.0f;
  randomState = 42;
  castWind(*world, Vec2{0, 0}, Vec2{0, 0});
  EXPECT_EQ(drawsBetween(42, randomState), 1);
  const Gust& g = world->gusts[0];
  EXPECT_EQ(g.velocity.x, sine(a) * 50.0f);  // measured from +y towards +x
  EXPECT_EQ(g.velocity.y, cosine(a) * 50.0f);
  EXPECT_NEAR(std::sqrt(g.velocity.x * g.velocity.x + g.velocity.y * g.velocity.y), 50.0f, 1e-4);
}

// The Snow cells of a world, each with its decoration, at the given cells.
std::unique_ptr<World> snowAt(std::initializer_list<IVec2> cells) {
  auto world = emptyWorld();
  for (const IVec2& c : cells) {
    world->cell(c.x, c.y) = CellType::Snow;
    world->decorations.push_back({c.x, c.y, 3});
  }
  return world;
}

TEST(SnowSpell, ClearsTheSnowWithinFiveCellsOfTheNearestCell) {
  // c = (100, 51); columns 95..104 and rows 46..55 are visited.
  auto world = snowAt({{95, 51}, {105, 51}, {100, 46}, {100, 56}, {104, 55}, {96, 47}, {100, 51}});
  randomState = 5;
  castSnow(*world, Vec2{100.4f, 50.6f});
  const struct {
    IVec2 cell;
    bool cleared;
  } cases[] = {{{95, 51}, true},
               {{105, 51}, false},
               {{100, 46}, true},
               {{100, 56}, false},
               {{104, 55}, false} /* distance^2 32 */,
               {{96, 47}, false} /* 32 */,
               {{100, 51}, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(world->cell(c.cell.x, c.cell.y), c.cleared ? CellType::Empty : CellType::Snow)
        << c.cell.x << "," << c.cell.y;
  }
  // The decorations of the cleared cells go, the others stay.
  EXPECT_EQ(world->decorations.size(), 4u);
  // One draw per cleared cell, the new flakes at rest in their cells.
  EXPECT_EQ(drawsBetween(5, randomState), 3);
  for (const Snowflake& f : world->snowflakes) {
    EXPECT_EQ(f.velocity.x, 0.0f);
    EXPECT_EQ(std::floor(f.position.x), f.position.x);
  }
}

TEST(SnowSpell, ClampsItsRangeIntoTheGrid) {
  auto world = snowAt({{0, 0}, {5, 5}, {6, 1}, {1, 6}});
  castSnow(*world, Vec2{1, 1});  // visits columns and rows 0..5
  EXPECT_EQ(world->cell(0, 0), CellType::Empty);
  EXPECT_EQ(world->cell(5, 5), CellType::Snow);  // distance^2 32
  EXPECT_EQ(world->cell(6, 1), CellType::Snow);  // beyond the excluded high bound
  EXPECT_EQ(world->cell(1, 6), CellType::Snow);

  auto corner = snowAt({{249, 139}, {245, 139}});
  castSnow(*corner, Vec2{260, 150});  // everything clamps to the corner: an empty range
  EXPECT_EQ(corner->cell(249, 139), CellType::Snow);
}

TEST(SnowSpell, FarAwayOrWithoutSnowChangesNothingAndDrawsNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const Vec2 places[] = {{400, 300}, {-400, -300}, {1e30f, -1e30f}, {inf, -inf}, {100, 50}};
  for (const Vec2& p : places) {
    auto world = snowAt({{249, 139}, {0, 0}, {3, 100}});
    world->cell(100, 50) = CellType::Ground;
    world->decorations.push_back({100, 50, 6});
    randomState = 9;
    castSnow(*world, p);
    EXPECT_EQ(randomState, 9u) << p.x << "," << p.y;
    EXPECT_EQ(countCells(*world, CellType::Snow), 3);
    EXPECT_EQ(world->cell(100, 50), CellType::Ground);
    EXPECT_EQ(world->decorations.size(), 4u);
    EXPECT_TRUE(world->snowflakes.empty());
  }
}

TEST(SnowSpell, NeverGrowsTheSnowfallPastTheCap) {
  // With 799 flakes the first new one is appended; from 800 on a new one
  // overwrites a random slot trunc(r * 799).
  auto world = snowAt({{100, 50}, {101, 50}, {102, 50}, {103, 50}, {104, 50}, {105, 50}});
  world->snowflakes.assign(799, Snowflake{{1, 1}, {7, 7}});
  // Every cleared cell comes back as a flake: draws 0, 1, 3, 5, 7, 9 below
  // 0.66; draws 2, 4, 6, 8, 10 choose the slots.
  const uint64_t start = findRandomState(3, 11, [](const float* r) {
    return r[0] < 0.66f && r[1] < 0.66f && r[3] < 0.66f && r[5] < 0.66f && r[7] < 0.66f && r[9] < 0.66f;
  });
  randomState = start;
  std::set<size_t> slots = {799};
  for (int i = 0; i < 11; ++i) {
    const float r = randomFloat();
    if (i >= 2 && i % 2 == 0) slots.insert(static_cast<size_t>(r * 799.0f));
  }
  randomState = start;
  castSnow(*world, Vec2{102, 50});
  EXPECT_EQ(drawsBetween(start, randomState), 11);
  ASSERT_EQ(world->snowflakes.size(), 800u);
  for (size_t i = 0; i < 800; ++i) {
    EXPECT_EQ(world->snowflakes[i].velocity.x == 0.0f, slots.count(i) == 1) << "slot " << i;
  }
}

TEST(SnowSpell, DropsAFlakeOneTimeInThreeAtTheCap) {
  auto world = snowAt({{100, 50}});
  world->snowflakes.assign(800, Snowflake{{1, 1}, {7, 7}});
  randomState = findRandomState(3, 1, [](const float* r) { return r[0] >= 0.66f; });
  castSnow(*world, Vec2{100, 50});
  EXPECT_EQ(world->snowflakes.size(), 800u);
  for (const Snowflake& f : world->snowflakes) EXPECT_EQ(f.velocity.x, 7.0f);
  EXPECT_EQ(world->cell(100, 50), CellType::Empty);
}

TEST(SnowSpell, RemovesEverySnowDecorationOfAClearedCell) {
  auto world = emptyWorld();
  world->cell(50, 50) = CellType::Snow;
  world->decorations = {{50, 50, 3}, {10, 10, 6}, {50, 50, 6}, {11, 11, 6}, {50, 50, 3}};
  castSnow(*world, Vec2{50, 50});
  ASSERT_EQ(world->decorations.size(), 3u);
  for (const Decoration& d : world->decorations) EXPECT_FALSE(d.x == 50 && d.y == 50 && d.sprite == 3);
  // The slot that received the last decoration was looked at again.
  EXPECT_EQ(world->decorations[0].x, 11);
}

TEST(SnowSpell, KeepsGroundAndItsDecoration) {
  auto world = emptyWorld();
  world->cell(50, 50) = CellType::Ground;
  world->decorations = {{50, 50, 6}};
  world->cell(51, 50) = CellType::Occupied;
  world->cell(52, 50) = CellType::Goal;
  castSnow(*world, Vec2{50, 50});
  EXPECT_EQ(world->cell(50, 50), CellType::Ground);
  EXPECT_EQ(world->cell(51, 50), CellType::Occupied);
  EXPECT_EQ(world->cell(52, 50), CellType::Goal);
  EXPECT_EQ(world->decorations.size(), 1u);
}

}  // namespace
