// The play state: keys and mouse buttons, the goal test, and the level
// changes on a goal or a death.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "Support.h"
#include "entities/Player.h"
#include "levels/Levels.h"
#include "play/Input.h"
#include "play/PlayState.h"
#include "random/Random.h"

namespace {

// Each test starts from a new PlayState on level 0 with the same random seed, then drives it the
// way the game does: applyKey and applyMouseButton hand it input, and updatePlay runs one step, in
// which a goal or a death can replace the world. Most expectations are exact floats, so a change
// to a speed, a start position or the order of a step shows here. Tests that need known ground
// call standOnFloor first and put a single Goal cell near the player.
class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random state is a global that outlives a test, so it is reset before the level is built.
    // Otherwise the world would depend on which tests ran earlier.
    randomState = InitialRandomSeed;
    startPlay(play);
  }
  // Replaces the world by an empty one with a floor over rows 0..49, the
  // player standing on it at (x, 50).
  void standOnFloor(float x) {
    // Only the world, position and velocity are replaced. Level index, health, held walk and drag
    // start stay, and tests below set them before or after this call.
    play.world = emptyWorld();
    fillCells(*play.world, 0, 0, 249, 49, CellType::Ground);
    play.player.position = Vec2{x, 50};
    play.player.velocity = Vec2{0, 0};
  }
  PlayState play;
};

TEST_F(PlayTest, StartsOnLevelZeroAtItsStart) {
  EXPECT_EQ(play.levelIndex, 0);
  EXPECT_EQ(play.world->decorations.size(), 193u);
  EXPECT_EQ(play.player.position.x, 209.0f);
  EXPECT_EQ(play.player.position.y, 21.0f);
  EXPECT_EQ(play.player.health, 100.0f);
  EXPECT_EQ(play.player.velocity.x, 0.0f);
  EXPECT_EQ(play.player.boxSize.x, 7);
  EXPECT_EQ(play.player.boxSize.y, 11);
  EXPECT_EQ(play.dragStart.x, 0.0f);
}

// One player goes through all the rows, so each expected value builds on the row before. A press
// adds the key's 30 and a release takes it away, with no memory of which keys are down: the D
// release after a mere repeat gives 0 - 30 = -30, and the next press brings it back to 0. The last
// two rows are an unknown action and an unbound key, which change nothing.
TEST_F(PlayTest, WalkKeysSumWhileHeld) {
  const struct {
    int32_t key, action;
    float walk;
  } steps[] = {{KeyD, ActionPress, 30},    {KeyA, ActionPress, 0},
               {KeyD, ActionRelease, -30}, {KeyA, ActionRelease, 0},
               {KeyD, ActionRepeat, 0},    {KeyD, ActionRelease, -30},
               {KeyD, ActionPress, 0},     {KeyA, 7, 0},
               {81, ActionPress, 0}};
  for (const auto& s : steps) {
    EXPECT_TRUE(applyKey(play, s.key, s.action));
    EXPECT_EQ(play.player.walkVelocity.x, s.walk) << s.key << " action " << s.action;
    EXPECT_EQ(play.player.walkVelocity.y, 0.0f);
  }
}

TEST_F(PlayTest, JumpsOnlyFromTheGround) {
  play.player.onGround = false;
  play.player.velocity = Vec2{0, -3};
  applyKey(play, KeySpace, ActionPress);
  EXPECT_EQ(play.player.velocity.y, -3.0f);
  EXPECT_FALSE(play.player.onGround);

  play.player.onGround = true;
  applyKey(play, KeyW, ActionPress);
  // The falling speed set above still counts: -3 + 50 = 47, so a jump adds to the vertical
  // velocity.
  EXPECT_EQ(play.player.velocity.y, 47.0f);
  EXPECT_FALSE(play.player.onGround);

  // Back on the ground, so that only the action can be what prevents a second jump.
  play.player.onGround = true;
  applyKey(play, KeySpace, ActionRepeat);  // holding Space: one press, one jump
  applyKey(play, KeySpace, ActionRelease);
  EXPECT_EQ(play.player.velocity.y, 47.0f);
  EXPECT_TRUE(play.player.onGround);
}

// The result of applyKey tells whether the game goes on; the walk keys and unbound keys above
// return true.
TEST_F(PlayTest, EscapeEndsTheGameWithAnyAction) {
  for (int32_t action : {ActionPress, ActionRelease, ActionRepeat})
    EXPECT_FALSE(applyKey(play, KeyEscape, action));
}

TEST_F(PlayTest, ALeftDragCastsWindAtItsMiddleAlongIt) {
  applyMouseButton(play, MouseButtonLeft, ActionPress, Vec2{10, 20});
  EXPECT_TRUE(play.world->gusts.empty());
  applyMouseButton(play, MouseButtonLeft, ActionRelease, Vec2{30, 20});
  ASSERT_EQ(play.world->gusts.size(), 1u);
  EXPECT_EQ(play.world->gusts[0].position.x, 20.0f);
  EXPECT_EQ(play.world->gusts[0].position.y, 20.0f);
  // A gust gets 50 times the drag: (30 - 10) * 50 = 1000. Its place is the middle, (10 + 30) / 2 =
  // 20.
  EXPECT_EQ(play.world->gusts[0].velocity.x, 1000.0f);
  EXPECT_EQ(play.world->gusts[0].velocity.y, 0.0f);
  // A release without a new press casts from the last press point.
  applyMouseButton(play, MouseButtonLeft, ActionRelease, Vec2{10, 30});
  // The press point is still (10, 20), so the drag is 10 cells up and 10 * 50 = 500.
  EXPECT_EQ(play.world->gusts[1].velocity.y, 500.0f);
  // Other buttons and actions do nothing.
  applyMouseButton(play, 2, ActionPress, Vec2{1, 1});
  applyMouseButton(play, MouseButtonLeft, ActionRepeat, Vec2{1, 1});
  EXPECT_EQ(play.world->gusts.size(), 2u);
}

// The drag start is (0, 0) until the first press, so the middle is at 4 / 2 = 2 and the upward
// speed is 6 * 50 = 300.
TEST_F(PlayTest, AReleaseWithoutAnyPressCastsFromTheOrigin) {
  applyMouseButton(play, MouseButtonLeft, ActionRelease, Vec2{4, 6});
  ASSERT_EQ(play.world->gusts.size(), 1u);
  EXPECT_EQ(play.world->gusts[0].position.x, 2.0f);
  EXPECT_EQ(play.world->gusts[0].velocity.y, 300.0f);
}

TEST_F(PlayTest, HugeDragsStayFinite) {
  // The largest float is about 3.4e38, so the difference of these two points, 6e38 on each axis,
  // overflows to infinity unless the cast guards against it.
  applyMouseButton(play, MouseButtonLeft, ActionPress, Vec2{-3e38f, 3e38f});
  applyMouseButton(play, MouseButtonLeft, ActionRelease, Vec2{3e38f, -3e38f});
  const Gust& g = play.world->gusts[0];
  EXPECT_TRUE(std::isfinite(g.velocity.x) && std::isfinite(g.velocity.y));
  EXPECT_TRUE(std::isfinite(g.position.x) && std::isfinite(g.position.y));
  // Two seconds of steps let the gust act on the flakes, where an infinity or a NaN would spread
  // from its velocity into their positions.
  for (int i = 0; i < 120; ++i) updatePlay(play);
  for (const Snowflake& f : play.world->snowflakes) {
    ASSERT_TRUE(std::isfinite(f.position.x) && std::isfinite(f.position.y));
  }
}

// Levels 3 and 4 lie on either side of the limit. The world is made anew for each, so the snow
// cell taken on one level cannot affect the next.
TEST_F(PlayTest, TheSnowSpellOpensAtLevelFour) {
  for (int32_t level : {3, 4, 9}) {
    play.levelIndex = level;
    play.world = emptyWorld();
    play.world->cell(100, 50) = CellType::Snow;
    applyMouseButton(play, MouseButtonRight, ActionPress, Vec2{100, 50});
    applyMouseButton(play, MouseButtonRight, ActionRelease, Vec2{100, 50});
    EXPECT_EQ(play.world->cell(100, 50), level >= 4 ? CellType::Empty : CellType::Snow) << "level " << level;
  }
}

// The cases come as neighbours across an edge of the box, one cell inside and one outside: for a
// player at x = 100.5, columns 101 and 102 on the left, 111 and 112 on the right.
struct GoalCase {
  Vec2 player;  // where the player is held for the step: on the floor (rows 0..49) or above it
  IVec2 goal;
  bool reached;
};

// The test's name holds the player's place and the cell; this, what is expected.
void PrintTo(const GoalCase& c, std::ostream* os) { *os << (c.reached ? "reached" : "not reached"); }

class GoalBox : public PlayTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalBox, IsTestedAroundThePlayerAfterItMoves) {
  standOnFloor(GetParam().player.x);
  play.player.position.y = GetParam().player.y;
  play.player.velocity.y = -Gravity / StepsPerSecond;  // this step's gravity cancelled: it stays there
  play.world->cell(GetParam().goal.x, GetParam().goal.y) = CellType::Goal;
  updatePlay(play);
  EXPECT_EQ(play.levelIndex, GetParam().reached ? 1 : 0)
      << "a Goal cell at " << ::testing::PrintToString(GetParam().goal)
      << (GetParam().reached ? " inside" : " outside") << " the goal box of a player at "
      << ::testing::PrintToString(GetParam().player);
}

// At (100.5, 50) the goal box is columns 102..111 and rows 50..60; at whole
// numbers, (100, 50), it is nine columns wide, 102..110. At (100.5, 50.5) its
// rows are floor(50.5) = 50 up to ceil(61.5) = 62, so 50..61: a row more.
INSTANTIATE_TEST_SUITE_P(
    Cells, GoalBox,
    ::testing::Values(GoalCase{{100.5f, 50}, {101, 55}, false}, GoalCase{{100.5f, 50}, {102, 55}, true},
                      GoalCase{{100.5f, 50}, {111, 60}, true}, GoalCase{{100.5f, 50}, {112, 55}, false},
                      GoalCase{{100.5f, 50}, {105, 61}, false}, GoalCase{{100.5f, 50}, {105, 50}, true},
                      GoalCase{{100, 50}, {101, 55}, false}, GoalCase{{100, 50}, {110, 60}, true},
                      GoalCase{{100, 50}, {111, 55}, false}, GoalCase{{100.5f, 50.5f}, {105, 61}, true},
                      GoalCase{{100.5f, 50.5f}, {105, 62}, false}),
    [](const auto& info) {
      const GoalCase& c = info.param;
      // Test names may hold only letters, digits and underscores, so the decimal point becomes an
      // underscore: 100.5 gives t = 1005 and "100_5". This holds for places that are not negative.
      const auto tenths = [](float v) {
        const int32_t t = static_cast<int32_t>(v * 10.0f);
        return std::to_string(t / 10) + "_" + std::to_string(t % 10);
      };
      return "From" + tenths(c.player.x) + "x" + tenths(c.player.y) + "Cell" + std::to_string(c.goal.x) +
             "_" + std::to_string(c.goal.y);
    });

TEST_F(PlayTest, AGoalBuildsTheNextLevelAndStepsItOnce) {
  standOnFloor(100);
  play.world->cell(105, 55) = CellType::Goal;
  play.player.walkVelocity = Vec2{30, 0};  // a held D key
  play.player.health = 40;
  play.player.animPhase = 1.25f;
  // Taken right before the step, so that the level built by hand below draws the same random
  // numbers. The comparison needs updatePlay to draw none before it builds the level.
  const uint64_t before = randomState;
  updatePlay(play);
  ASSERT_EQ(play.levelIndex, 1);
  EXPECT_EQ(play.player.position.x, 10.0f);
  EXPECT_EQ(play.player.position.y, 7.0f);
  EXPECT_EQ(play.player.health, 100.0f);
  EXPECT_EQ(play.player.velocity.x, 0.0f);
  EXPECT_EQ(play.player.velocity.y, 0.0f);
  // The held walk must outlast the level change, since the release still to come subtracts 30:
  // from a walk reset to 0 it would leave the player drifting at -30.
  EXPECT_EQ(play.player.walkVelocity.x, 30.0f);
  EXPECT_FALSE(play.player.dead);
  // The new world has already run one step: the same level built and
  // stepped by hand matches it.
  randomState = before;
  const std::unique_ptr<World> built = buildWorld(1);
  World& expected = *built;
  expected.update(play.player.position);
  EXPECT_EQ(std::memcmp(expected.cells, play.world->cells, sizeof expected.cells), 0);
  ASSERT_EQ(expected.snowflakes.size(), play.world->snowflakes.size());
  for (size_t i = 0; i < expected.snowflakes.size(); ++i) {
    EXPECT_EQ(expected.snowflakes[i].position.y, play.world->snowflakes[i].position.y);
  }
  EXPECT_FALSE(play.world->goalReached);
}

// The player dies with a Goal cell inside its box, so both level changes are due in one step. The
// death wins: the index stays 6 instead of going on to 7.
TEST_F(PlayTest, DyingRebuildsTheSameLevelEvenOnAGoal) {
  play.levelIndex = 6;
  standOnFloor(100);
  play.world->cell(105, 55) = CellType::Goal;
  play.player.health = 0.0f;  // dies in this step
  updatePlay(play);
  EXPECT_EQ(play.levelIndex, 6);
  EXPECT_EQ(play.player.position.x, 10.0f);
  EXPECT_EQ(play.player.position.y, 36.0f);
  EXPECT_EQ(play.player.health, 100.0f);
  EXPECT_EQ(play.world->entities.size(), 1u);
}

TEST_F(PlayTest, TheCreditsHaveNoGoalAndAFallRebuildsThem) {
  play.levelIndex = 10;
  play.world = buildWorld(10);
  placePlayer(play);
  for (int i = 0; i < 600; ++i) updatePlay(play);
  EXPECT_EQ(play.levelIndex, 10);
  applyKey(play, KeyD, ActionPress);  // walk off the figure and fall out of the world
  bool rebuilt = false;
  for (int i = 0; i < 600 && !rebuilt; ++i) {
    const float before = play.player.position.y;
    updatePlay(play);
    // A fall only lowers y, so a rise of more than 20 cells within one step can only be the player
    // put back at the start.
    rebuilt = play.player.position.y > before + 20.0f;
  }
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(play.levelIndex, 10);
}

// The drag start belongs to the play state and not to the world, which is replaced twice here. The
// middle of 10 and 30 is 20; a start reset to the origin would give 15.
TEST_F(PlayTest, TheDragStartSurvivesALevelChange) {
  applyMouseButton(play, MouseButtonLeft, ActionPress, Vec2{10, 20});
  standOnFloor(100);
  play.world->cell(105, 55) = CellType::Goal;
  updatePlay(play);
  ASSERT_EQ(play.levelIndex, 1);
  applyMouseButton(play, MouseButtonLeft, ActionRelease, Vec2{30, 20});
  EXPECT_EQ(play.world->gusts.back().position.x, 20.0f);
}

TEST_F(PlayTest, WalkingRightFromTheStartReachesTheNextLevel) {
  applyKey(play, KeyD, ActionPress);
  int frames = 0;
  // The limit of 200 frames makes a goal that is never reached fail the test instead of hanging
  // it.
  while (play.levelIndex == 0 && frames < 200) {
    updatePlay(play);
    ++frames;
  }
  EXPECT_EQ(play.levelIndex, 1);
  // Nine cells take about 18 frames, and 30 leaves some room.
  EXPECT_LT(frames, 30);  // nine cells at half a cell per frame
}

}  // namespace
