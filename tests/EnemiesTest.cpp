// The snowman chases the player and avoids gaps; the black mage hovers to
// ground and attacks from there. Both are solid through their Occupied cells.
#include <gtest/gtest.h>

#include <cmath>

#include "Support.h"
#include "entities/BlackMage.h"
#include "entities/Physics.h"
#include "entities/Snowman.h"
#include "math/Trigonometry.h"
#include "random/Random.h"

namespace {

// Ground over rows 0..9 in columns x0..x1.
void floorUnder(World& world, int32_t x0, int32_t x1) { fillCells(world, x0, 0, x1, 9, CellType::Ground); }

// A snowman standing on the floor at (x, 10), as after a landing.
Snowman standingSnowman(float x) {
  Snowman s(Vec2{x, 10});
  s.onGround = true;
  return s;
}

TEST(Snowman, ChasesAtFortyCellsPerSecondScaledByTheAim) {
  const struct {
    Vec2 player;
    float walk;
  } cases[] = {{{130, 10}, 40.0f},
               {{130, 50}, 24.0f},
               {{70, 10}, -40.0f},
               {{100, 40}, 0.0f},
               {{100.5f, 10}, 20.0f} /* within a cell the aim is not scaled up */};
  for (const auto& c : cases) {
    auto world = emptyWorld();
    floorUnder(*world, 0, 249);
    Snowman s = standingSnowman(100);
    randomState = stateDrawing(4194296);  // 0.5: no jump
    s.update(*world, c.player);
    EXPECT_EQ(s.walkVelocity.x, c.walk) << c.player.x << "," << c.player.y;
    EXPECT_EQ(s.walkVelocity.y, 0.0f);
  }
}

TEST(Snowman, StopsBeforeAGapItsReachCannotSpan) {
  // Standing still it looks 19 columns past its centre column 107.
  for (const int32_t far : {125, 126, 127}) {
    auto world = emptyWorld();
    floorUnder(*world, 90, 107);
    world->cell(far, 3) = CellType::Snow;  // the other side of the gap
    Snowman s = standingSnowman(100);
    randomState = stateDrawing(4194296);
    s.update(*world, Vec2{200, 10});
    EXPECT_EQ(s.walkVelocity.x, far <= 126 ? 40.0f : 0.0f) << "ground again at column " << far;
  }
}

TEST(Snowman, RightAfterAJumpItLooksFortyThreeColumnsAhead) {
  // The reach uses last frame's velocity, which has already lost one frame
  // of gravity: 50 - 70/60 gives floor(24.4) + 20 = 44, so columns 1..43.
  for (const int32_t far : {150, 151}) {
    auto world = emptyWorld();
    floorUnder(*world, 90, 107);
    world->cell(far, 3) = CellType::Snow;
    Snowman s(Vec2{100, 12});
    s.velocity.y = 50.0f - 70.0f / 60.0f;
    randomState = stateDrawing(4194296);
    s.update(*world, Vec2{240, 12});
    EXPECT_EQ(s.walkVelocity.x, far == 150 ? 40.0f : 0.0f) << "ground again at column " << far;
  }
}

TEST(Snowman, InTheAirHeadsForGround) {
  const struct {
    float oldWalk;
    Vec2 player;
    int32_t groundColumn;  // -1: none
    float walk;
  } cases[] = {
      {-40, {110, 100}, -1, -40},  // player high above: keeps last frame's direction
      {0, {110, 100}, -1, 40},     // ... which is +1 when it was standing
      {0, {160, 60}, -1, 40},      // nothing on either side: on ahead
      {0, {160, 60}, 100, -40},    // ground only behind: turns back
      {0, {160, 60}, 115, 40},     // ground ahead: on
      {-40, {160, 60}, 115, 40},   // player not high: aims at it
  };
  for (const auto& c : cases) {
    auto world = emptyWorld();
    if (c.groundColumn >= 0) world->cell(c.groundColumn, 2) = CellType::Ground;
    Snowman s(Vec2{100, 60});
    s.walkVelocity.x = c.oldWalk;
    randomState = stateDrawing(4194296);
    s.update(*world, c.player);
    EXPECT_EQ(s.walkVelocity.x, c.walk) << "old " << c.oldWalk << " ground " << c.groundColumn;
  }
}

TEST(Snowman, JumpsNowAndThenOnlyWithThePlayerAway) {
  auto world = emptyWorld();
  floorUnder(*world, 0, 249);
  Snowman s = standingSnowman(100);
  randomState = stateDrawing(83886);  // 0.01: jump
  s.update(*world, Vec2{150, 10});
  EXPECT_GT(s.velocity.y, 40.0f);
  EXPECT_FALSE(s.onGround);

  Snowman close = standingSnowman(100);
  randomState = stateDrawing(83886);
  const uint64_t before = randomState;
  close.update(*world, Vec2{101, 11});  // within 2 cells: no draw, no jump
  EXPECT_EQ(randomState, before);
  EXPECT_EQ(close.velocity.y, 0.0f);
}

TEST(Snowman, IsSolidBetweenUpdatesAndLeavesNoBodyWhenItDies) {
  auto world = emptyWorld();
  floorUnder(*world, 0, 249);
  world->entities.push_back(std::make_unique<Snowman>(Vec2{100, 10}));
  world->entities.push_back(std::make_unique<Snowman>(Vec2{107, 10}));  // touching: column 111 shared
  // Each frame the first one's clearBody lifts the part of the second one's
  // body in its range, which the second stamps again in its own update; the
  // first keeps the rest of its body.
  const auto bodyIsOccupied = [&](const Entity& e, int32_t columns) {
    const int32_t x0 = static_cast<int32_t>(e.position.x + e.boxOffset.x);
    const int32_t y0 = static_cast<int32_t>(e.position.y + e.boxOffset.y);
    for (int32_t x = x0; x < x0 + columns; ++x)
      for (int32_t y = y0; y <= y0 + e.boxSize.y; ++y)
        if (world->cell(x, y) != CellType::Occupied) return false;
    return true;
  };
  for (int i = 0; i < 30; ++i) {
    world->update(Vec2{104, 10});  // the player between them: they press together
    EXPECT_TRUE(bodyIsOccupied(*world->entities[1], 8)) << "frame " << i;
    EXPECT_TRUE(bodyIsOccupied(*world->entities[0], 4)) << "frame " << i;
  }

  auto falling = emptyWorld();
  falling->entities.push_back(std::make_unique<Snowman>(Vec2{100, 5}));
  int frames = 0;
  while (!falling->entities[0]->dead && frames < 200) {
    falling->update(Vec2{100, 100});
    ++frames;
  }
  EXPECT_TRUE(falling->entities[0]->dead);
  EXPECT_EQ(countCells(*falling, CellType::Occupied), 0);
}

TEST(Snowman, WalkingIntoThePlayerHurtsIt) {
  randomState = InitialRandomSeed;
  auto world = emptyWorld();
  floorUnder(*world, 0, 249);
  world->entities.push_back(std::make_unique<Snowman>(Vec2{80, 10}));
  Entity player(Vec2{100, 10}, Vec2{4, 0}, IVec2{7, 11}, 0.005f, 0);
  for (int i = 0; i < 120; ++i) {
    physicsStep(player, *world);
    world->update(player.position);
  }
  EXPECT_LT(player.health, 100.0f);
}

// A black mage and the state of the random source that decides its attack.
TEST(BlackMage, HoversAtItsHeightTowardTheNearestGround) {
  auto world = emptyWorld();
  world->cell(114, 2) = CellType::Ground;  // 10 columns right of its centre column 104
  BlackMage m(Vec2{100, 80});
  randomState = 31;
  const float r1 = randomFloat();
  randomState = 31;
  m.update(*world, Vec2{0, 0});
  EXPECT_EQ(m.walkVelocity.x, 20.0f);
  EXPECT_EQ(m.walkVelocity.y, r1 * 8.0f - 4.0f);  // the first draw drifts y
  EXPECT_EQ(m.velocity.y, 0.0f);
  EXPECT_EQ(m.position.x, 100.0f + 20.0f * 0.016666668f);
  EXPECT_EQ(m.position.y, 80.0f + m.walkVelocity.y * 0.016666668f);
  EXPECT_FALSE(m.onGround);
  EXPECT_EQ(drawsBetween(31, randomState), 2);
  EXPECT_EQ(m.animPhase,
            std::fmod(0.05f + std::sqrt(400.0f + m.walkVelocity.y * m.walkVelocity.y) * 0.005f, 2.0f));
}

TEST(BlackMage, PrefersTheRightOnATieAndDriftsWhenNothingIsNear) {
  auto world = emptyWorld();
  world->cell(97, 2) = CellType::Ground;
  world->cell(111, 2) = CellType::Ground;
  BlackMage m(Vec2{100, 80});
  m.update(*world, Vec2{0, 0});
  EXPECT_EQ(m.walkVelocity.x, 20.0f);

  auto far = emptyWorld();
  far->cell(174, 2) = CellType::Ground;  // 70 columns away: out of its search
  BlackMage d(Vec2{100, 80});
  randomState = 31;
  randomFloat();
  const float r2 = randomFloat();
  randomState = 31;
  d.update(*far, Vec2{0, 0});
  EXPECT_EQ(d.walkVelocity.x, r2 * 8.0f - 4.0f);
}

TEST(BlackMage, FallsOnceSupportedAndThenStandsStill) {
  auto world = emptyWorld();
  floorUnder(*world, 0, 249);
  BlackMage m(Vec2{100, 40});
  randomState = 5;
  for (int i = 0; i < 200; ++i) m.update(*world, Vec2{30, 10});
  EXPECT_TRUE(m.onGround);
  EXPECT_EQ(m.position.x, 100.0f);
  EXPECT_NEAR(m.position.y, 10.0f, 0.2f);
  EXPECT_EQ(m.walkVelocity.x, 0.0f);
  EXPECT_EQ(countCells(*world, CellType::Occupied), 8 * 11);
}

// A black mage standing on the floor at (100, 10), with the random source
// set so that its attack draw r3 is k / 8388592.
struct Standing {
  std::unique_ptr<World> world = emptyWorld();
  BlackMage mage{Vec2{100, 10}};
  uint64_t start = 0;
  explicit Standing(uint32_t k) {
    floorUnder(*world, 0, 249);
    start = stateDrawing(k);
    randomState = start;
  }
};

TEST(BlackMage, AFifthOfStandingFramesRaiseAGustAtThePlayer) {
  Standing s(838859);  // r3 just below 0.1
  const Vec2 player{60, 10};
  s.mage.update(*s.world, player);
  ASSERT_EQ(s.world->gusts.size(), 1u);
  randomState = s.start;
  randomFloat();
  const float r4 = randomFloat();
  const float r5 = randomFloat();
  const float angle = r4 * 3.1415927f * 2.0f;
  const float strength = r5 * 10.0f + 1.0f;
  const Vec2 d{sine(angle) * strength, cosine(angle) * strength};
  const Gust& g = s.world->gusts[0];
  EXPECT_EQ(g.position.x, player.x - d.x * 6.0f + 4.0f);
  EXPECT_EQ(g.position.y, player.y - d.y * 6.0f + 6.0f);
  EXPECT_EQ(g.velocity.x, d.x * 50.0f);
  EXPECT_EQ(g.velocity.y, d.y * 50.0f);
  EXPECT_EQ(drawsBetween(s.start, randomState), 3);
}

TEST(BlackMage, NowAndThenConjuresASnowCellNearThePlayer) {
  const Vec2 player{60, 50};
  Standing s(1719661);  // r3 about 0.205
  s.mage.update(*s.world, player);
  randomState = s.start;
  randomFloat();
  const float angle = randomFloat() * 3.1415927f * 2.0f;
  const float distance = randomFloat() * 15.0f;
  const IVec2 cell{static_cast<int32_t>(player.x + sine(angle) * distance),
                   static_cast<int32_t>(player.y + cosine(angle) * distance)};
  EXPECT_EQ(s.world->cell(cell.x, cell.y), CellType::Snow);
  ASSERT_FALSE(s.world->decorations.empty());
  EXPECT_EQ(s.world->decorations.back().x, cell.x);
  EXPECT_EQ(s.world->decorations.back().y, cell.y);
  EXPECT_EQ(s.world->decorations.back().sprite, 3);

  // Aimed at a cell that is not Empty, or outside the grid: nothing.
  Standing taken(1719661);
  taken.world->cell(cell.x, cell.y) = CellType::Goal;
  taken.mage.update(*taken.world, player);
  EXPECT_EQ(taken.world->cell(cell.x, cell.y), CellType::Goal);
  EXPECT_TRUE(taken.world->decorations.empty());
  Standing outside(1719661);
  outside.mage.update(*outside.world, Vec2{-40, -40});
  EXPECT_TRUE(outside.world->decorations.empty());
  EXPECT_EQ(drawsBetween(outside.start, randomState), 3);
}

TEST(BlackMage, MostStandingFramesOnlyDrawTheirTwoNumbers) {
  Standing s(4194296);  // 0.5
  s.mage.update(*s.world, Vec2{60, 50});
  EXPECT_TRUE(s.world->gusts.empty());
  EXPECT_TRUE(s.world->decorations.empty());
  EXPECT_EQ(drawsBetween(s.start, randomState), 2);
}

TEST(BlackMage, AttacksEvenInTheFrameItDies) {
  Standing s(838859);
  s.mage.health = 0.0f;
  s.mage.update(*s.world, Vec2{60, 50});
  EXPECT_TRUE(s.mage.dead);
  EXPECT_EQ(s.world->gusts.size(), 1u);
  EXPECT_EQ(countCells(*s.world, CellType::Occupied), 0);
}

}  // namespace
