// How a game in progress is drawn: the order in which everything is queued,
// the snow glitter, the health bar, and the player on top.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "Support.h"
#include "draw/DrawPlay.h"
#include "draw/Glitter.h"
#include "entities/Player.h"
#include "entities/Snowman.h"
#include "play/PlayState.h"

namespace {

// The drawing tests set up a world, a player or a whole play state, draw it into a recording queue
// and compare the sprites that queuedSprites gives back. The position in that list is the order of
// queueing, so checks by index also settle what lies over what. The glitter's clock is passed in
// as a plain number, which lets a test pick the exact millisecond instead of waiting. One glitter
// test skips the queue and calls glitterOffset directly over many cells.
TEST(World, DrawsDecorationsThenSnowflakesThenLiveEntities) {
  auto world = emptyWorld();
  world->decorations = {{5, 6, 6}, {5, 6, 2}, {7, 8, 4}};
  world->snowflakes = {{{1.5f, 2.5f}, {0, 0}}, {{3.25f, 4.0f}, {0, 0}}};
  auto a = std::make_unique<Snowman>(Vec2{10, 20});
  // The whole part of the phase picks the frame, counted from sprite 42: 1.7 gives 43, while 0.99
  // below still gives 42 because nothing is rounded up.
  a->animPhase = 1.7f;
  auto b = std::make_unique<Snowman>(Vec2{30, 40});
  // A dead entity stays in the list but must queue nothing, so three entities give only two
  // sprites.
  b->dead = true;
  auto c = std::make_unique<Snowman>(Vec2{50, 60});
  c->animPhase = 0.99f;
  world->entities.push_back(std::move(a));
  world->entities.push_back(std::move(b));
  world->entities.push_back(std::move(c));

  SpriteQueue queue = recordingQueue();
  drawWorld(*world, 0, queue);
  const std::vector<QueuedSprite> q = queuedSprites(queue);
  const std::vector<QueuedSprite> expected = {
      {6, {5, 6}},       {2, {5, 6}},        {4, {7, 8}},  // decorations in list order, own sprites
      {6, {1.5f, 2.5f}}, {6, {3.25f, 4.0f}},               // snowflakes, white
      {43, {10, 20}},    {42, {50, 60}}};                  // live entities with their animation frame
  // The loop indexes both lists by the same i, so a wrong length has to end the test here.
  ASSERT_EQ(q.size(), expected.size());
  for (size_t i = 0; i < q.size(); ++i) {
    EXPECT_EQ(q[i].sprite, expected[i].sprite) << i;
    EXPECT_EQ(q[i].position.x, expected[i].position.x) << i;
    EXPECT_EQ(q[i].position.y, expected[i].position.y) << i;
  }
}

TEST(SnowGlitter, ReshufflesEveryHundredMilliseconds) {
  const struct {
    int32_t x, y;
    int64_t clock;
    int32_t sprite;
  } cases[] = {
      {0, 0, 0, 4},   {0, 0, 99, 4}, {0, 0, 100, 3}, {0, 0, 199, 3}, {0, 0, 200, 5},
      {0, 0, 299, 5}, {1, 0, 0, 3},  {1, 0, 150, 5}, {1, 0, 250, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(3 + glitterOffset(c.x, c.y, c.clock), c.sprite) << c.x << "," << c.y << " at " << c.clock;
    auto world = emptyWorld();
    // All four share one cell, so the position cannot explain a difference between them: at clock
    // 100 in cell 0,0 the first becomes 3 and the others stay 4, 5 and 6.
    world->decorations = {{c.x, c.y, 3}, {c.x, c.y, 4}, {c.x, c.y, 5}, {c.x, c.y, 6}};
    SpriteQueue queue = recordingQueue();
    drawWorld(*world, c.clock, queue);
    const auto q = queuedSprites(queue);
    EXPECT_EQ(q[0].sprite, c.sprite);
    // Only sprite 3 glitters.
    EXPECT_EQ(q[1].sprite, 4);
    EXPECT_EQ(q[2].sprite, 5);
    EXPECT_EQ(q[3].sprite, 6);
  }
}

TEST(SnowGlitter, StaysASnowSpriteAfterTheClockPassesTwoToThe31) {
  // Past 2^31 ms the 32-bit clock is negative and x - t can be too.
  const int64_t clocks[] = {int64_t{1} << 31, (int64_t{1} << 31) + 12345, (int64_t{1} << 32) - 1,
                            int64_t{3} << 31, std::numeric_limits<int64_t>::max()};
  for (int64_t clock : clocks)
    for (int32_t x = 0; x < WorldWidth; x += 7)
      for (int32_t y = 0; y < WorldHeight; y += 5) {
        // In C++ a remainder takes the sign of the dividend, so a negative difference could yield
        // -1 or -2, and 3 plus that would leave the sprites 3 to 5.
        const int32_t offset = glitterOffset(x, y, clock);
        ASSERT_TRUE(offset >= 0 && offset <= 2) << x << "," << y << " at " << clock;
      }
}

// A started point counts as a whole segment, and the result stays within 0 and 100: 99.5 shows
// 100, 0.3 shows 1, and -5 shows none.
struct BarCase {
  float health;
  int32_t segments;
};

// The test's name holds the health; this, the segments expected.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.segments << " segments"; }

class HealthBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(HealthBar, ShowsOneSegmentPerPointBetweenTheCaps) {
  Entity player = newPlayer();
  player.position = Vec2{12, 34};
  player.health = GetParam().health;
  SpriteQueue queue = recordingQueue();
  drawPlayer(player, true, queue);
  const auto q = queuedSprites(queue);
  const int32_t segments = GetParam().segments;
  // The fixed 3 are the player and the two caps, which are queued even when the health is 0 or
  // below.
  ASSERT_EQ(q.size(), static_cast<size_t>(3 + segments));
  EXPECT_EQ(q[0].sprite, 0);
  EXPECT_EQ(q[0].position.x, 12.0f);
  EXPECT_EQ(q[1].sprite, 7);
  EXPECT_EQ(q[1].position.x, 5.0f);
  EXPECT_EQ(q[1].position.y, 128.0f);
  // Segments start at index 2, behind the player and the left cap. With 100 of them the last is at
  // x 109, directly before the right cap, which stays at 110 however short the bar is.
  for (int32_t k = 0; k < segments; ++k) {
    EXPECT_EQ(q[2 + k].sprite, 8);
    EXPECT_EQ(q[2 + k].position.x, static_cast<float>(10 + k));
    EXPECT_EQ(q[2 + k].position.y, 129.0f);
  }
  EXPECT_EQ(q.back().sprite, 9);
  EXPECT_EQ(q.back().position.x, 110.0f);
  EXPECT_EQ(q.back().position.y, 128.0f);
}

INSTANTIATE_TEST_SUITE_P(Healths, HealthBar,
                         ::testing::Values(BarCase{100.0f, 100}, BarCase{99.5f, 100}, BarCase{42.0f, 42},
                                           BarCase{0.3f, 1}, BarCase{0.0f, 0}, BarCase{-5.0f, 0}),
                         [](const auto& info) {
                           // Health in tenths, minus as "Minus": 995 for 99.5.
                           const int32_t tenths =
                               static_cast<int32_t>(std::lround(info.param.health * 10.0f));
                           // GoogleTest allows only letters, digits and underscores here and needs
                           // distinct names, so the point and the minus sign cannot appear: -5
                           // becomes HealthMinus50 and 0.3 becomes Health3.
                           return "Health" + std::string(tenths < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(tenths));
                         });

TEST(PlayDrawing, PlayerIsDrawnOverTheWorldAndTheBarOnlyWhereShown) {
  for (int32_t level : {0, 1, 4, 6, 10}) {
    PlayState play;
    play.levelIndex = level;
    startPlay(play);
    SpriteQueue queue = recordingQueue();
    drawPlay(play, 0, queue);
    const auto q = queuedSprites(queue);
    const size_t world =
        play.world->decorations.size() + play.world->snowflakes.size() + play.world->entities.size();
    const bool bar = level != 0 && level != 4 && level != 10;
    // 102 is two caps and 100 segments, so this also relies on a player starting with full health.
    // The world's share counts every entity, which holds only while none of them starts dead.
    ASSERT_EQ(q.size(), world + 1 + (bar ? 102 : 0)) << "level " << level;
    EXPECT_EQ(q[world].sprite, 0);
    EXPECT_EQ(q[world].position.x, play.world->startPosition.x);
    if (level == 6) {
      EXPECT_EQ(q[world - 1].sprite, 42);  // the snowman, under the player
    }
  }
}

}  // namespace
