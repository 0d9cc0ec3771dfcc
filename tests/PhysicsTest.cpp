// The movement step against the grid: standing, being pushed out, the trial
// moves, climbing steps, the animation and the world's limits; and the grid
// operations the enemies use.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "Support.h"
#include "entities/Physics.h"
#include "entities/Player.h"
#include "entities/Snowman.h"

namespace {

Entity playerAt(float x, float y) {
  Entity p = newPlayer();
  p.position = Vec2{x, y};
  return p;
}

TEST(Physics, RestingOnGroundIsBlockedEveryStepWithoutHarm) {
  auto world = floorWorld();
  Entity p = playerAt(100, 10);
  for (int step = 0; step < 30; ++step) {
    physicsStep(p, *world);
    EXPECT_EQ(p.velocity.x, 0.0f);
    EXPECT_EQ(p.velocity.y, 0.0f);
    EXPECT_TRUE(p.onGround);
  }
  EXPECT_EQ(p.position.y, 10.0f);
  EXPECT_EQ(p.health, 100.0f);
  EXPECT_FALSE(p.dead);
}

TEST(Physics, FallingLandsOnTheFloor) {
  auto world = floorWorld();
  Entity p = playerAt(100, 30);
  for (int step = 0; step < 120; ++step) physicsStep(p, *world);
  EXPECT_TRUE(p.onGround);
  EXPECT_GE(p.position.y, 10.0f);
  EXPECT_LT(p.position.y, 10.2f);
  EXPECT_EQ(p.health, 100.0f);
}

TEST(Physics, AJumpFromRestRisesAboutSeventeenCells) {
  auto world = floorWorld();
  Entity p = playerAt(100, 10);
  p.velocity.y = 50;  // the jump key's impulse
  float top = 0;
  int topFrame = 0;
  int landFrame = 0;
  for (int frame = 1; frame <= 200 && landFrame == 0; ++frame) {
    physicsStep(p, *world);
    if (p.position.y > top) {
      top = p.position.y;
      topFrame = frame;
    }
    if (frame > 1 && p.onGround) landFrame = frame;
  }
  EXPECT_NEAR(top - 10.0f, 17.4f, 0.05f);
  EXPECT_EQ(topFrame, 42);
  EXPECT_EQ(landFrame, 88);
  EXPECT_NEAR(p.position.y, 10.0f, 0.01f);
}

TEST(Physics, EmbeddedBoxMovesOnlyByThePushAndLosesTwiceIt) {
  auto world = emptyWorld();
  Entity p = playerAt(100, 10);  // box 104..111 x 10..21, centre (107.5, 15.5)
  p.walkVelocity = Vec2{30, 0};
  p.velocity = Vec2{0, 20};
  p.onGround = true;
  world->cell(105, 15) = CellType::Snow;
  physicsStep(p, *world);
  const float len = std::sqrt(2.5f * 2.5f + 0.5f * 0.5f);
  const Vec2 push{(0.1f * 2.5f) / len, (0.1f * 0.5f) / len};
  EXPECT_EQ(p.position.x, 100.0f + push.x);
  EXPECT_EQ(p.position.y, 10.0f + push.y);
  EXPECT_EQ(p.health, 100.0f - 2.0f * std::sqrt(push.x * push.x + push.y * push.y));  // about 0.2
  EXPECT_TRUE(p.onGround);                         // kept: no velocity move was made
  EXPECT_EQ(p.velocity.y, 20.0f - 70.0f / 60.0f);  // gravity still acts
}

TEST(Physics, OppositeCellsCancelTheirPushes) {
  auto world = emptyWorld();
  Entity p = playerAt(100, 10);
  world->cell(105, 15) = CellType::Ground;  // corner 2.5 left and 0.5 below the centre
  world->cell(110, 16) = CellType::Ground;  // 2.5 right and 0.5 above
  const Vec2 push = pushOut(*world, Vec2{104, 10}, IVec2{7, 11});
  EXPECT_NEAR(push.x, 0.0f, 1e-7);
  EXPECT_NEAR(push.y, 0.0f, 1e-7);
}

// The pushes of `cells`, added up in the order given, as the push-out adds
// them for a box whose centre is `centre`.
Vec2 pushesInOrder(Vec2 centre, std::initializer_list<IVec2> cells) {
  Vec2 sum{0.0f, 0.0f};
  for (const IVec2& c : cells) {
    const Vec2 d{centre.x - static_cast<float>(c.x), centre.y - static_cast<float>(c.y)};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    sum.x = sum.x + (0.1f * d.x) / len;
    sum.y = sum.y + (0.1f * d.y) / len;
  }
  return sum;
}

TEST(Physics, ThePushAddsTheCellsColumnByColumnEachFromTheBottomUp) {
  // Three cells strewn over the box 100..107 x 20..31, listed in the order
  // the push-out adds them; row by row the last two swap, and floats added
  // in another order round differently in the last bits.
  const std::initializer_list<IVec2> byColumns = {{101, 24}, {103, 31}, {106, 25}};
  const Vec2 centre{103.75f, 26.0f};
  auto world = emptyWorld();
  for (const IVec2 c : byColumns) world->cell(c.x, c.y) = CellType::Snow;
  const Vec2 expected = pushesInOrder(centre, byColumns);
  const Vec2 byRows = pushesInOrder(centre, {{101, 24}, {106, 25}, {103, 31}});
  ASSERT_NE(expected.x, byRows.x) << "the fixture no longer tells the two orders apart";
  ASSERT_NE(expected.y, byRows.y) << "the fixture no longer tells the two orders apart";
  const Vec2 push = pushOut(*world, Vec2{100.25f, 20.5f}, IVec2{7, 11});
  const char* const order =
      "the pushes are added column by column, each column from the bottom up; row by row: ";
  EXPECT_EQ(push.x, expected.x) << order << ::testing::PrintToString(byRows.x);
  EXPECT_EQ(push.y, expected.y) << order << ::testing::PrintToString(byRows.y);
}

TEST(Physics, ACentreOnACellCornerGetsNoPushFromThatCell) {
  auto world = emptyWorld();
  world->cell(104, 16) = CellType::Snow;  // the box below has its centre exactly at (104, 16)
  const Vec2 push = pushOut(*world, Vec2{100, 10}, IVec2{8, 12});
  EXPECT_EQ(push.x, 0.0f);
  EXPECT_EQ(push.y, 0.0f);
  world->cell(101, 16) = CellType::Snow;
  const Vec2 other = pushOut(*world, Vec2{100, 10}, IVec2{8, 12});
  EXPECT_EQ(other.x, 0.0f + (0.1f * 3.0f) / 3.0f);  // from 3 cells left of the centre
  EXPECT_EQ(other.y, 0.0f);
}

TEST(Physics, OnlyEmptyAndGoalArePassableAndOutsideIsEmpty) {
  auto world = emptyWorld();
  const CellType types[] = {CellType::Empty, CellType::Snow, CellType::Ground, CellType::Goal,
                            CellType::Occupied};
  const bool solid[] = {false, true, true, false, true};
  for (int i = 0; i < 5; ++i) {
    world->cell(50, 50) = types[i];
    EXPECT_EQ(isSolid(*world, 50, 50), solid[i]) << i;
  }
  EXPECT_FALSE(isSolid(*world, -1, 50));
  EXPECT_FALSE(isSolid(*world, 250, 50));
  EXPECT_FALSE(isSolid(*world, 50, 140));
}

TEST(Physics, BoxEdgesOnACellBoundaryDoNotReachIntoIt) {
  auto world = emptyWorld();
  const Entity p = playerAt(100, 10);  // box covers columns 104..110, rows 10..20
  const IVec2 outside[] = {{111, 15}, {103, 15}, {107, 21}, {107, 9}};
  for (const IVec2& c : outside) {
    world->cell(c.x, c.y) = CellType::Ground;
    EXPECT_FALSE(collides(p, p.position, *world)) << c.x << "," << c.y;
    world->cell(c.x, c.y) = CellType::Empty;
  }
  world->cell(110, 20) = CellType::Ground;
  EXPECT_TRUE(collides(p, p.position, *world));
  EXPECT_TRUE(collides(p, Vec2{100.01f, 10}, *world));
}

TEST(Physics, TheVelocityMoveTakesTheLongestFreeTrialAndKeepsThatFraction) {
  // Trials of 1/60, 1/120, 1/240 and 1/480 s: the first whose box is free is
  // taken and the velocity (after this step's gravity) keeps that fraction;
  // none free stops the entity and counts as ground. A ceiling along row 30
  // lies `gap` cells above the head; none in open air.
  constexpr float NoCeiling = -1.0f;
  const struct {
    const char* name;
    float gap;
    Vec2 velocity;
    int halvings;  // of the step's 1/60 s, or -1: blocked at all four
  } cases[] = {
      {"open air", NoCeiling, {6, 0}, 0},
      {"a ceiling far enough", 1.0f, {0, 48}, 0},
      {"free at half the step", 0.5f, {0, 48}, 1},
      {"free at a quarter", 0.3f, {0, 48}, 2},
      {"free only at the shortest trial", 0.15f, {0, 48}, 3},
      {"a ceiling touching the head", 0.0f, {3, 50}, -1},
  };
  for (const auto& c : cases) {
    auto world = emptyWorld();
    const float y = c.gap == NoCeiling ? 50.0f : 30.0f - 11.0f - c.gap;
    if (c.gap != NoCeiling) fillCells(*world, 90, 30, 120, 30, CellType::Ground);
    Entity p = playerAt(100, y);
    p.velocity = c.velocity;
    physicsStep(p, *world);
    if (c.halvings < 0) {
      EXPECT_EQ(p.velocity.x, 0.0f) << c.name;
      EXPECT_EQ(p.velocity.y, 0.0f) << c.name;
      EXPECT_TRUE(p.onGround) << c.name;
      EXPECT_EQ(p.position.x, 100.0f) << c.name;
      EXPECT_EQ(p.position.y, y) << c.name;
      continue;
    }
    const Vec2 v{c.velocity.x, c.velocity.y - 70.0f / 60.0f};
    const float t = 0.016666668f / static_cast<float>(1 << c.halvings);
    EXPECT_EQ(p.position.x, 100.0f + v.x * t) << c.name;
    EXPECT_EQ(p.position.y, y + v.y * t) << c.name;
    EXPECT_EQ(p.velocity.x, v.x * (t * 60.0f)) << c.name;
    EXPECT_EQ(p.velocity.y, v.y * (t * 60.0f)) << c.name;
    EXPECT_FALSE(p.onGround) << c.name;
  }
}

// Walks a player right from x = 100 - gap on the floor toward a wall of
// `wallHeight` cells whose face is column 111 (the box's right edge at
// x = 100) and tells how far it got.
float walkIntoWall(int32_t wallHeight, float gap, int steps) {
  auto world = floorWorld();
  fillCells(*world, 111, 10, 160, 9 + wallHeight, CellType::Ground);
  Entity p = playerAt(100 - gap, 10);
  p.walkVelocity = Vec2{30, 0};
  for (int i = 0; i < steps; ++i) {
    physicsStep(p, *world);
    if (p.dead) return -1.0f;
  }
  return p.position.x;
}

TEST(Physics, WalkingClimbsStepsOfUpToFourCells) {
  // A one-cell step is climbed within a few frames.
  EXPECT_GT(walkIntoWall(1, 0.0f, 6), 100.5f);
  for (int32_t h = 2; h <= 4; ++h) EXPECT_GT(walkIntoWall(h, 0.0f, 120), 110.0f) << h << " cells";
  EXPECT_LE(walkIntoWall(6, 0.0f, 240), 100.0f);
  EXPECT_LE(walkIntoWall(6, 0.5f, 240), 100.0f);
}

TEST(Physics, AFiveCellWallIsClimbedFromFlushButStopsAFigureWithAGap) {
  // Met flush, the lifts of blocked trials and the shortest trial carry the
  // player over; from 0.07 cells away or more it is stopped.
  EXPECT_GT(walkIntoWall(5, 0.0f, 240), 110.0f);
  EXPECT_LE(walkIntoWall(5, 0.07f, 240), 100.0f);
  EXPECT_LE(walkIntoWall(5, 0.3f, 240), 100.0f);
}

TEST(Physics, AnimationRunsWithTheWalkingSpeedAndWraps) {
  auto world = floorWorld();
  Entity p = playerAt(100, 10);
  p.walkVelocity = Vec2{30, 0};
  physicsStep(p, *world);
  EXPECT_EQ(p.animPhase, 30.0f * 0.005f);
  int changes = 0;
  int32_t last = p.currentSprite();
  for (int i = 0; i < 40; ++i) {
    physicsStep(p, *world);
    ASSERT_GE(p.animPhase, 0.0f);
    ASSERT_LT(p.animPhase, 2.0f);
    changes += p.currentSprite() != last ? 1 : 0;
    last = p.currentSprite();
  }
  EXPECT_EQ(changes, 6);  // about every 6.7 frames
  p.walkVelocity = Vec2{0, 0};
  const float phase = p.animPhase;
  physicsStep(p, *world);
  EXPECT_EQ(p.animPhase, phase);
}

TEST(Physics, LimitsOfTheWorld) {
  const struct {
    Vec2 position;
    float health;
    Vec2 after;
    bool dead;
  } cases[] = {
      {{100, -20.0f}, 100, {100, -20.0f}, false},
      {{100, -20.5f}, 100, {100, -20.5f}, true},
      {{-3, 50}, 100, {0, 50}, false},
      {{260, 50}, 100, {249, 50}, false},
      {{249, 50}, 100, {249, 50}, false},
      {{100, 150}, 100, {100, 140}, false},
      {{100, 50}, 0.0f, {100, 50}, true},
      {{100, 50}, 0.001f, {100, 50}, false},
  };
  auto world = emptyWorld();
  for (const auto& c : cases) {
    Entity p = playerAt(c.position.x, c.position.y);
    p.acceleration = Vec2{0, 0};  // no motion: the limits act on these very values
    p.health = c.health;
    physicsStep(p, *world);
    EXPECT_EQ(p.position.x, c.after.x);
    EXPECT_EQ(p.position.y, c.after.y);
    EXPECT_EQ(p.dead, c.dead) << c.position.x << "," << c.position.y << " health " << c.health;
  }
}

TEST(BodyCells, StampAndClearCoverTheBoxWithItsBoundaryEdges) {
  auto world = emptyWorld();
  const Snowman s(Vec2{200, 36});  // box 204..211 x 36..48; centre column 207
  world->cell(205, 40) = CellType::Snow;
  world->cell(206, 40) = CellType::Goal;
  stampBody(s, *world);
  // Columns 204..211 and rows 36..48, both ends included: 8 x 13 cells.
  EXPECT_EQ(countCells(*world, CellType::Occupied), 8 * 13 - 2);
  EXPECT_EQ(world->cell(211, 48), CellType::Occupied);
  EXPECT_EQ(world->cell(212, 48), CellType::Empty);
  EXPECT_EQ(world->cell(205, 40), CellType::Snow);
  EXPECT_EQ(world->cell(206, 40), CellType::Goal);
  clearBody(s, *world);
  EXPECT_EQ(countCells(*world, CellType::Occupied), 0);
  EXPECT_EQ(world->cell(205, 40), CellType::Snow);

  // At the grid's edges the cells outside are skipped.
  const Snowman corner(Vec2{244.5f, 132});
  stampBody(corner, *world);
  EXPECT_EQ(countCells(*world, CellType::Occupied), (249 - 248 + 1) * (139 - 132 + 1));
}

TEST(BodyCells, SupportIsGroundOrSnowAnywhereBelowTheRow) {
  auto world = emptyWorld();
  world->cell(10, 3) = CellType::Snow;
  world->cell(11, 3) = CellType::Occupied;
  world->cell(12, 3) = CellType::Goal;
  world->cell(13, 0) = CellType::Ground;
  const struct {
    int32_t column, belowRow;
    bool support;
  } cases[] = {{10, 4, true},   {10, 3, false},   {10, 100, true}, {11, 50, false},
               {12, 50, false}, {13, 1, true},    {13, 0, false},  {13, -5, false},
               {-1, 50, false}, {250, 50, false}, {10, 500, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(hasSupport(*world, c.column, c.belowRow), c.support) << c.column << " below " << c.belowRow;
  }
}

}  // namespace
