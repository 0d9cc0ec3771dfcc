// One step of a world: snowflakes fall, drift in the wind, get buried or
// freeze into snow; gusts decay; entities act first.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "Support.h"
#include "levels/Levels.h"
#include "random/Random.h"

namespace {

constexpr uint32_t Half = 4194296;  // k for a draw of exactly 0.5: no jitter

Snowflake restingAt(float x, float y) { return Snowflake{{x, y}, {0, 0}}; }

TEST(Snowfall, ARestingFlakeFallsAndJitters) {
  auto world = emptyWorld();
  world->snowflakes = {restingAt(100.5f, 100.5f)};
  randomState = 123456789;
  const float r = randomFloat();
  randomState = 123456789;
  world->update(Vec2{0, 0});
  const Snowflake& f = world->snowflakes[0];
  EXPECT_EQ(f.velocity.x, 0.9f * (r * 2.0f - 1.0f));
  EXPECT_EQ(f.velocity.y, -1.8f);
  EXPECT_EQ(f.position.x, 100.5f + f.velocity.x / 60.0f);
  EXPECT_EQ(f.position.y, 100.5f - 1.8f / 60.0f);
  // The jitter and the settle test: two draws, nothing else near.
  EXPECT_EQ(drawsBetween(123456789, randomState), 2);
}

TEST(Snowfall, GustsPushAlongTheirVelocityFallingOffWithSquaredDistance) {
  // The push is the gust's velocity over the squared distance, at least 10.
  const struct {
    Vec2 offset;  // from the flake to the gust
    Vec2 gust;    // the gust's velocity
    Vec2 push;    // added to the flake's velocity before damping
  } cases[] = {{{1, 0}, {50, 0}, {5, 0}},        {{0, -3}, {50, 0}, {5, 0}},
               {{-10, 0}, {50, 0}, {0.5f, 0}},   {{6, 8}, {50, 0}, {0.5f, 0}},
               {{0, 0}, {50, 0}, {5, 0}},        {{0, 1}, {0, 50}, {0, 5}},
               {{0, -10}, {0, -50}, {0, -0.5f}}, {{-6, -8}, {30, -40}, {0.3f, -0.4f}}};
  for (const auto& c : cases) {
    auto world = emptyWorld();
    world->snowflakes = {restingAt(100, 139.6f)};  // above the settle margin
    world->gusts = {Gust{{100 + c.offset.x, 139.6f + c.offset.y}, c.gust}};
    randomState = stateDrawing(Half);  // no jitter
    world->update(Vec2{0, 0});
    const Vec2 v = world->snowflakes[0].velocity;
    std::ostringstream name;
    name << "gust " << c.gust.x << "," << c.gust.y << " at " << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(v.x, (0.0f + c.push.x) * 0.9f) << name.str();
    EXPECT_EQ(v.y, (0.0f - 2.0f + c.push.y) * 0.9f) << name.str();
  }
}

TEST(Snowfall, FlakesLeavingTheLevelStartAgainAtTheTop) {
  // Where each flake stands after its step: the edges themselves, 0 and 249
  // across and 0 up, are still inside.
  const struct {
    Vec2 position;
    bool sentBack;
  } cases[] = {{{249.01f, 100}, true}, {{249.0f, 100}, false}, {{-0.01f, 100}, true}, {{0.0f, 100}, false},
               {{100, -0.01f}, true},  {{100, 0.0f}, false},   {{100, 300}, false}};
  for (const auto& c : cases) {
    auto world = emptyWorld();
    Snowflake f = restingAt(c.position.x, c.position.y);
    f.velocity.y = 2.0f;  // cancels this step's gravity, and a draw of 0.5 gives no jitter: it stands still
    world->snowflakes = {f};
    randomState = stateDrawing(Half);
    world->update(Vec2{0, 0});
    const Snowflake& g = world->snowflakes[0];
    const std::string where = "a flake at " + ::testing::PrintToString(c.position);
    if (c.sentBack) {
      EXPECT_EQ(g.position.y, 140.0f) << where << " has left the level: it starts again at the top";
      EXPECT_EQ(g.velocity.x, 0.0f) << where << " starts again at rest";
      EXPECT_EQ(g.velocity.y, 0.0f) << where << " starts again at rest";
    } else {
      EXPECT_EQ(g.position.x, c.position.x)
          << where << " is still inside the level, not sent back to the top";
      EXPECT_EQ(g.position.y, c.position.y)
          << where << " is still inside the level, not sent back to the top";
    }
  }
}

TEST(Snowfall, OnlyFlakesInsideTheMarginRingMeetTheGrid) {
  // Snow all around, and a flake at rest in each place: inside the margin
  // it draws for the settle test, in the outer ring or above it does not.
  const struct {
    Vec2 position;
    int draws;
  } cases[] = {{{5, 1}, 2},      {{5, 0.6f}, 2},     {{5, 0.4f}, 1},     {{0.4f, 5}, 1}, {{248.4f, 5}, 2},
               {{248.6f, 5}, 1}, {{100, 138.4f}, 2}, {{100, 138.6f}, 1}, {{100, 139}, 1}};
  for (const auto& c : cases) {
    auto world = emptyWorld();
    fillCells(*world, 0, 0, 249, 139, CellType::Snow);
    Snowflake f = restingAt(c.position.x, c.position.y);
    f.velocity.y = 2.0f;
    world->snowflakes = {f};
    // A settle draw of 0.5 never acts, so the flake stays where it is.
    randomState = findRandomState(99, 2, [](const float* r) { return r[0] == 0.5f && r[1] >= 0.15f; });
    const uint64_t start = randomState;
    world->update(Vec2{0, 0});
    EXPECT_EQ(drawsBetween(start, randomState), c.draws) << c.position.x << "," << c.position.y;
  }
}

// A state from which, after `skip` draws, a flake's next draws are: any
// jitter (too small to move it out of its cell), a settle test below 0.15,
// any top column, and `removed` telling whether the freeze thins the fall.
uint64_t freezingState(bool removed, int skip = 0) {
  return findRandomState(7, skip + 4, [removed, skip](const float* r) {
    return r[skip + 1] < 0.15f && (r[skip + 3] < 0.1f) == removed;
  });
}

TEST(Snowfall, AFlakeNextToSnowFreezesIntoIt) {
  for (const CellType here : {CellType::Empty, CellType::Occupied}) {
    auto world = emptyWorld();
    world->cell(100, 49) = CellType::Snow;
    world->cell(100, 50) = here;
    Snowflake f = restingAt(100, 50);
    f.velocity.y = 2.0f;
    world->snowflakes = {f};
    randomState = freezingState(false);
    world->update(Vec2{0, 0});
    EXPECT_EQ(world->cell(100, 50), CellType::Snow);
    ASSERT_EQ(world->decorations.size(), 1u);
    EXPECT_EQ(world->decorations[0].x, 100);
    EXPECT_EQ(world->decorations[0].y, 50);
    EXPECT_EQ(world->decorations[0].sprite, 3);
    ASSERT_EQ(world->snowflakes.size(), 1u);
    EXPECT_EQ(world->snowflakes[0].position.y, 140.0f);
    EXPECT_EQ(world->snowflakes[0].velocity.y, 0.0f * 0.9f);  // keeps its velocity
  }
}

TEST(Snowfall, FreezesWithSnowInAnyOneOfItsEightNeighbours) {
  // One Snow cell near an empty one: any of the eight around it freezes the
  // flake, one a cell further off does not.
  const struct {
    int32_t dx, dy;
    bool freezes;
  } cases[] = {{-1, -1, true}, {-1, 0, true},  {-1, +1, true}, {0, -1, true},  {0, +1, true},  {+1, -1, true},
               {+1, 0, true},  {+1, +1, true}, {+2, 0, false}, {0, -2, false}, {-2, +2, false}};
  for (const auto& c : cases) {
    auto world = emptyWorld();
    world->cell(100 + c.dx, 50 + c.dy) = CellType::Snow;
    Snowflake f = restingAt(100, 50);
    f.velocity.y = 2.0f;
    world->snowflakes = {f};
    randomState = freezingState(false);
    world->update(Vec2{0, 0});
    std::ostringstream name;
    name << (c.freezes ? "neighbour (" : "no neighbour, snow at (") << std::showpos << c.dx << "," << c.dy
         << ")";
    EXPECT_EQ(world->cell(100, 50) == CellType::Snow, c.freezes) << name.str();
    EXPECT_EQ(world->snowflakes[0].position.y == 140.0f, c.freezes) << name.str();
  }
}

TEST(Snowfall, SettlesBelowFifteenPercentAtTheTwoDrawsNearestIt) {
  // No draw equals 0.15f; these are the nearest on either side. A flake next
  // to snow freezes, one inside snow is buried, only on the draw below.
  const struct {
    uint32_t k;  // the settle draw is k / 8388592
    bool settles;
  } draws[] = {{1258288, true},    // 0.149999902
               {1258289, false}};  // 0.150000021
  for (const auto& d : draws) {
    for (const bool buried : {false, true}) {
      auto world = emptyWorld();
      world->cell(100, buried ? 50 : 49) = CellType::Snow;
      Snowflake f = restingAt(100, 50);
      f.velocity.y = 2.0f;
      world->snowflakes = {f};
      // The flake draws its jitter, then the settle test.
      const uint64_t start = stateDrawingAfter(1, d.k);
      randomState = start;
      randomFloat();
      const float settleDraw = randomFloat();
      ASSERT_EQ(settleDraw, static_cast<float>(d.k) / 8388592.0f) << d.k;
      randomState = start;
      world->update(Vec2{0, 0});
      std::ostringstream name;
      name << "settle draw " << d.k << "/8388592 = " << std::setprecision(9) << settleDraw
           << (buried ? ", inside snow" : ", next to snow")
           << (d.settles ? ", should settle" : ", should not");
      EXPECT_EQ(world->snowflakes[0].position.y == 140.0f, d.settles) << name.str();
      if (!buried) {
        EXPECT_EQ(world->cell(100, 50) == CellType::Snow, d.settles) << name.str();
      }
    }
  }
}

TEST(Snowfall, GroundAloneNeverFreezesAFlakeButBuriesIt) {
  auto world = emptyWorld();
  world->cell(100, 10) = CellType::Ground;
  world->cell(101, 10) = CellType::Ground;
  Snowflake f = restingAt(100, 10);
  f.velocity.y = 2.0f;
  world->snowflakes = {f};
  randomState = freezingState(false);
  world->update(Vec2{0, 0});
  EXPECT_EQ(countCells(*world, CellType::Snow), 0);
  EXPECT_EQ(world->snowflakes[0].position.y, 140.0f);  // buried: back to the top
  // And next to Ground only, nothing happens at all.
  world->snowflakes = {f};
  world->snowflakes[0].position = Vec2{100, 11};
  randomState = freezingState(false);
  world->update(Vec2{0, 0});
  EXPECT_EQ(countCells(*world, CellType::Snow), 0);
  EXPECT_EQ(world->snowflakes[0].position.y, 11.0f);
}

TEST(Snowfall, AFrozenAndRemovedFlakeLeavesItsSlotToTheLastOne) {
  // The frozen flake is first: the last flake moves into its slot and is
  // processed in the same step, once.
  auto world = emptyWorld();
  world->cell(100, 49) = CellType::Snow;
  Snowflake a = restingAt(100, 50);
  a.velocity.y = 2.0f;
  world->snowflakes = {a, restingAt(30, 139.6f)};
  randomState = freezingState(true);
  const uint64_t start = randomState;
  world->update(Vec2{0, 0});
  ASSERT_EQ(world->snowflakes.size(), 1u);
  EXPECT_EQ(world->snowflakes[0].velocity.y, -1.8f);  // the former last flake, stepped once
  EXPECT_EQ(drawsBetween(start, randomState), 4 + 1);

  // The frozen flake is the last: the phase ends with it. The first flake,
  // above the margin, draws only its jitter.
  auto other = emptyWorld();
  other->cell(100, 49) = CellType::Snow;
  Snowflake first = restingAt(30, 139.6f);
  first.velocity.y = 2.0f;
  other->snowflakes = {first, a};
  randomState = freezingState(true, 1);
  const uint64_t freezing = randomState;
  other->update(Vec2{0, 0});
  EXPECT_EQ(other->snowflakes.size(), 1u);
  EXPECT_EQ(other->cell(100, 50), CellType::Snow);
  EXPECT_EQ(drawsBetween(freezing, randomState), 1 + 4);
}

TEST(Gusts, DecayAndAreDroppedWhenWeak) {
  const struct {
    Vec2 velocity;
    int removedInStep;
  } cases[] = {{{50, 0}, 76}, {{2, 0}, 13}, {{1, 0}, 1}, {{0, -50}, 76}};
  for (const auto& c : cases) {
    auto world = emptyWorld();
    world->gusts = {Gust{{10, 10}, c.velocity}};
    int step = 0;
    while (!world->gusts.empty() && step < 1000) {
      world->update(Vec2{0, 0});
      ++step;
    }
    EXPECT_EQ(step, c.removedInStep) << c.velocity.x << "," << c.velocity.y;
  }
}

TEST(Gusts, EveryGustIsProcessedOnceWhenOthersAreDropped) {
  auto world = emptyWorld();
  world->gusts = {Gust{{0, 0}, {1, 0}}, Gust{{1, 1}, {40, 0}}, Gust{{2, 2}, {1, 0}}, Gust{{3, 3}, {30, 0}}};
  world->update(Vec2{0, 0});
  ASSERT_EQ(world->gusts.size(), 2u);
  EXPECT_EQ(world->gusts[0].velocity.x, 30.0f * 0.95f);  // moved into slot 0, decayed once
  EXPECT_EQ(world->gusts[1].velocity.x, 40.0f * 0.95f);
}

// An entity that counts its updates and sees the player's position.
struct Watcher : Entity {
  int updates = 0;
  Vec2 seen{};
  void update(World&, const Vec2& playerPosition) override {
    ++updates;
    seen = playerPosition;
  }
};

TEST(WorldUpdate, UpdatesLiveEntitiesInOrderAndSkipsDeadOnes) {
  auto world = emptyWorld();
  for (int i = 0; i < 3; ++i) world->entities.push_back(std::make_unique<Watcher>());
  world->entities[0]->dead = true;
  world->update(Vec2{7, 8});
  const auto& w = world->entities;
  EXPECT_EQ(static_cast<Watcher&>(*w[0]).updates, 0);
  EXPECT_EQ(static_cast<Watcher&>(*w[1]).updates, 1);
  EXPECT_EQ(static_cast<Watcher&>(*w[2]).updates, 1);
  EXPECT_EQ(static_cast<Watcher&>(*w[2]).seen.x, 7.0f);
  EXPECT_EQ(w.size(), 3u);
}

TEST(WorldUpdate, SnowPilesUpDuringPlay) {
  randomState = InitialRandomSeed;
  auto world = buildWorld(2);  // three snow seeds in the air
  const int32_t before = countCells(*world, CellType::Snow);
  for (int i = 0; i < 3000; ++i) world->update(Vec2{10, 36});
  EXPECT_GT(countCells(*world, CellType::Snow), before + 20);
  EXPECT_EQ(world->decorations.size(), 599u + (countCells(*world, CellType::Snow) - before));
}

}  // namespace
