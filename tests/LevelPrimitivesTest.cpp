// The random source and the operations levels are built from.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Support.h"
#include "levels/LevelPrimitives.h"
#include "levels/TileText.h"
#include "random/Random.h"

namespace {

// Checks the random source and the operations that build levels against exact cells, decorations
// and generator states. The generator's state is one global, so the fixture puts back the start
// seed and an empty world before each of its tests. Comparing that state after an operation pins
// how many numbers it drew, not only what it built. Decorations are compared by index, so the
// order of placement counts as well.
class Primitives : public ::testing::Test {
 protected:
  void SetUp() override {
    randomState = InitialRandomSeed;
    world = emptyWorld();
  }
  std::unique_ptr<World> world;
};

TEST(RandomSource, FollowsXorshift64FromTheStartSeed) {
  randomState = InitialRandomSeed;
  EXPECT_EQ(InitialRandomSeed, 0x139408DCBBF7A44ull);
  EXPECT_EQ(nextRandom(), 0x79690975FBDE15B0ull);
  // The number returned is the whole new state, which lets the tests predict a state by drawing.
  EXPECT_EQ(randomState, 0x79690975FBDE15B0ull);

  randomState = InitialRandomSeed;
  // The first state, 0x79690975FBDE15B0, leaves 2408103 modulo 8388593, and the draw is that
  // remainder over 8388592.
  EXPECT_EQ(randomFloat(), 2408103.0f / 8388592.0f);
  EXPECT_EQ(randomFloat(), 4548847.0f / 8388592.0f);
  EXPECT_EQ(randomFloat(), 6909929.0f / 8388592.0f);
}

TEST(RandomSource, ReachesBothEndsOfTheUnitInterval) {
  // k = state mod 8388593 runs over 0..8388592, so 0 and 1 both occur.
  for (const auto& [k, r] : {std::pair<uint32_t, float>{0, 0.0f}, {8388592, 1.0f}}) {
    randomState = stateDrawingAfter(0, k);
    EXPECT_EQ(randomFloat(), r) << "the draw from a state that is " << k << " mod 8388593";
  }
  for (int i = 0; i < 100000; ++i) {
    const float r = randomFloat();
    ASSERT_GE(r, 0.0f);
    // Exactly 1 is allowed, so a draw scaled by 250 can come out as 250 itself.
    ASSERT_LE(r, 1.0f);
  }
}

TEST_F(Primitives, GoalIsADoorOverSixTriggerCells) {
  // The door's picture goes seven columns to the left, 205 - 7 = 198, while the trigger is centred
  // on 205 and covers rows 7 and 8.
  addGoal(*world, IVec2{205, 7});
  ASSERT_EQ(world->decorations.size(), 1u);
  EXPECT_EQ(world->decorations[0].x, 198);
  EXPECT_EQ(world->decorations[0].y, 7);
  EXPECT_EQ(world->decorations[0].sprite, 2);
  EXPECT_EQ(countCells(*world, CellType::Goal), 6);
  for (int32_t x = 204; x <= 206; ++x)
    for (int32_t y = 7; y <= 8; ++y) EXPECT_EQ(world->cell(x, y), CellType::Goal);
  // A goal draws no random numbers, so adding one does not shift what is built after it.
  EXPECT_EQ(randomState, InitialRandomSeed);
}

TEST_F(Primitives, SnowfallReplacesEveryFlakeWithTwoDrawsEach) {
  addSnowfall(*world, 300);
  // New flakes start at rest, so a moving one after the second call would be a leftover.
  for (Snowflake& f : world->snowflakes) f.velocity = Vec2{5.0f, 5.0f};
  const uint64_t before = randomState;
  addSnowfall(*world, 100);
  ASSERT_EQ(world->snowflakes.size(), 100u);
  for (const Snowflake& f : world->snowflakes) {
    EXPECT_EQ(f.velocity.x, 0.0f);
    EXPECT_EQ(f.velocity.y, 0.0f);
  }
  // The height is drawn before the column.
  randomState = before;
  const float a = randomFloat();
  const float b = randomFloat();
  EXPECT_EQ(world->snowflakes[0].position.x, b * 250.0f);
  EXPECT_EQ(world->snowflakes[0].position.y, a * 140.0f);

  // A count of zero still clears the 100 flakes from before, but draws nothing.
  const uint64_t state = randomState = 77;
  addSnowfall(*world, 0);
  EXPECT_TRUE(world->snowflakes.empty());
  EXPECT_EQ(randomState, state);
}

TEST_F(Primitives, TextSkipsUnknownCharactersAndHasNoGlyphForQXY) {
  // The a advances 6 columns and each space 5, so the d lands at 88 + 6 + 5 + 5 = 104.
  writeText(*world, 88, 62, "a  d");
  writeText(*world, 108, 75, "the end?");
  writeText(*world, 10, 10, "Hi");
  // The q adds sprite 0 without advancing, so the a after it shares column 20.
  writeText(*world, 20, 20, "qa!b");
  const std::vector<std::vector<int32_t>> expected = {
      {88, 62, 13},  {104, 62, 14},                                                              // a  d
      {108, 75, 19}, {114, 75, 23}, {120, 75, 18}, {130, 75, 18}, {135, 75, 22}, {141, 75, 14},  //
      {147, 75, 37},                                                                             // the end?
      {10, 10, 20},                                                                              // H skipped
      {20, 20, 0},   {20, 20, 13},  {26, 20, 36},  {28, 20, 33}};  // q is sprite 0
  ASSERT_EQ(world->decorations.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Decoration& d = world->decorations[i];
    EXPECT_EQ((std::vector<int32_t>{d.x, d.y, d.sprite}), expected[i]) << "decoration " << i;
  }
  EXPECT_EQ(countCells(*world, CellType::Empty), WorldWidth * WorldHeight);
  EXPECT_EQ(textAdvance("vision keeper"), 63);
  EXPECT_EQ(textAdvance("x9Y"), 0);
}

TEST_F(Primitives, SnowSeedSurroundsItsCentre) {
  // The centre gets a kind of its own first, to show that the seed leaves it alone.
  world->cell(120, 11) = CellType::Ground;
  addSnowSeed(*world, 120, 11);
  const IVec2 order[] = {{119, 11}, {121, 11}, {120, 10}, {120, 12}};
  ASSERT_EQ(world->decorations.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(world->decorations[i].x, order[i].x);
    EXPECT_EQ(world->decorations[i].y, order[i].y);
    EXPECT_EQ(world->decorations[i].sprite, 3);
    EXPECT_EQ(world->cell(order[i].x, order[i].y), CellType::Snow);
  }
  EXPECT_EQ(world->cell(120, 11), CellType::Ground);
}

TEST_F(Primitives, PlacingTwiceLeavesTwoDecorations) {
  placeGround(*world, 5, 5);
  placeGround(*world, 5, 5);
  placeSnow(*world, 5, 5);
  // The cell keeps only the last kind placed, while every placement appends a decoration.
  EXPECT_EQ(world->cell(5, 5), CellType::Snow);
  EXPECT_EQ(world->decorations.size(), 3u);
}

// Column x's run of cells as {lowest, highest} row, or {-1, -1}.
std::pair<int32_t, int32_t> run(const World& world, int32_t x) {
  int32_t lo = -1, hi = -1;
  for (int32_t y = 0; y < WorldHeight; ++y) {
    // Empty cells are passed over, not taken as the end, so a gap inside a column does not show in
    // the result.
    if (world.cell(x, y) == CellType::Empty) continue;
    if (lo < 0) lo = y;
    hi = y;
  }
  return {lo, hi};
}

TEST_F(Primitives, IslandAtTheLeftEdgeHasNoThicknessInColumnZero) {
  addIsland(*world, 0, 80, 25, 110);  // h = 10, base = 100, m = 12
  EXPECT_EQ(run(*world, 0), std::make_pair(98, 100));
  EXPECT_EQ(world->cell(0, 99), CellType::Ground);  // only the two edge rows may be snow
  // One decoration per cell written, and every column is one unbroken run.
  EXPECT_EQ(world->decorations.size(),
            static_cast<size_t>(WorldWidth * WorldHeight - countCells(*world, CellType::Empty)));
  for (int32_t x = 0; x < 25; ++x) {
    const auto [lo, hi] = run(*world, x);
    for (int32_t y = lo; y <= hi; ++y) EXPECT_NE(world->cell(x, y), CellType::Empty) << x << "," << y;
  }
  // The right bound is exclusive: an island from 0 to 25 fills columns 0 to 24.
  EXPECT_EQ(run(*world, 25).first, -1);
}

TEST_F(Primitives, IslandDrawsTenNoiseValuesThenOneOrTwoPerColumnEdge) {
  // A one-column island: ten noise draws, the underside, then the two edges.
  addIsland(*world, 100, 30, 101, 60);
  const auto [lo, hi] = run(*world, 100);
  // Two edge draws are expected below, so the column's lowest and highest rows must differ.
  ASSERT_LT(lo, hi);
  randomState = InitialRandomSeed;
  for (int i = 0; i < 10 + 1 + 2; ++i) nextRandom();
  const uint64_t expected = randomState;
  randomState = InitialRandomSeed;
  auto again = emptyWorld();
  addIsland(*again, 100, 30, 101, 60);
  EXPECT_EQ(randomState, expected);
}

TEST_F(Primitives, IslandFarFromTheLeftEdgeKeepsItsThickness) {
  // The falloff is measured from the midpoint column 125, not from the half
  // width, so it stays near 1 and every column reaches from below the base
  // row (50) up to at least it.
  addIsland(*world, 100, 30, 150, 60);
  for (int32_t x = 100; x < 150; ++x) {
    const auto [lo, hi] = run(*world, x);
    // With the next check this makes each column span at least rows 48 to 50.
    EXPECT_LE(lo, 48) << "column " << x;
    EXPECT_GE(hi, 50) << "column " << x;
  }
}

}  // namespace
