// The route finder branches on copies of a game: a copy must play on exactly
// as the game it was taken from, enemies and random source included, and
// must share nothing with it.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "EventsFile.h"
#include "GoalDistance.h"
#include "PlayClone.h"
#include "SimRun.h"
#include "levels/Levels.h"
#include "levels/Random.h"
#include "play/Input.h"
#include "play/Step.h"

namespace {

std::string report(const PlayState& play) {
  std::ostringstream out;
  writeReport(out, play, 0);
  return out.str();
}

// Walks right, jumps and casts both spells now and then.
std::vector<InputEvent> busyFrame(int32_t f) {
  std::vector<InputEvent> events;
  if (f % 50 == 0) events.push_back(keyEvent(KeyD, ActionPress));
  if (f % 50 == 25) events.push_back(keyEvent(KeyD, ActionRelease));
  if (f % 40 == 10) events.push_back(keyEvent(KeyW, ActionPress));
  if (f % 30 == 5) events.push_back(mouseEvent(MouseButtonLeft, ActionPress, {40.0f + f % 7, 60.0f}));
  if (f % 30 == 7) events.push_back(mouseEvent(MouseButtonLeft, ActionRelease, {45.0f, 62.5f}));
  if (f % 60 == 20) events.push_back(mouseEvent(MouseButtonRight, ActionPress, {90.0f + f % 11, 30.0f}));
  return events;
}

void play(PlayState& state, int32_t from, int32_t frames) {
  for (int32_t f = from; f < from + frames; ++f) stepFrame(state, busyFrame(f));
}

TEST(PlayClone, ACopyPlaysOnExactlyAsTheOriginal) {
  // Level 7 has three snowmen, 8 two and the black mage, 5 a bridge of snow
  // to cast at, 2 plain snow growth.
  for (int32_t level : {2, 5, 7, 8}) {
    PlayState original;
    runPlay(original, level, 0, {});
    play(original, 0, 300);
    const Snapshot snapshot = takeSnapshot(original);
    ASSERT_EQ(report(snapshot.play), report(original)) << level;

    play(original, 300, 600);
    const uint64_t randomAfter = randomState;
    const std::string reportAfter = report(original);

    PlayState copy = resumeSnapshot(snapshot);
    play(copy, 300, 600);
    EXPECT_EQ(randomState, randomAfter) << level;
    EXPECT_EQ(report(copy), reportAfter) << level;

    // A second copy from the same snapshot plays the same again: playing the
    // first one changed nothing in the snapshot.
    PlayState again = resumeSnapshot(snapshot);
    play(again, 300, 600);
    EXPECT_EQ(report(again), reportAfter) << level;
  }
}

TEST(PlayClone, ACopySharesNothingWithTheOriginal) {
  PlayState original;
  runPlay(original, 8, 10, {});
  const std::string before = report(original);
  PlayState copy = clonePlay(original);
  ASSERT_EQ(copy.world->entities.size(), original.world->entities.size());
  for (size_t i = 0; i < copy.world->entities.size(); ++i)
    EXPECT_NE(copy.world->entities[i].get(), original.world->entities[i].get());
  copy.world->cell(5, 5) = CellType::Snow;
  copy.world->snowflakes.clear();
  copy.world->entities[0]->position.x += 3.0f;
  copy.player.position.y += 1.0f;
  EXPECT_EQ(report(original), before);
}

TEST(GoalDistance, IsZeroWhereTheGoalTestFiresAndGrowsAway) {
  PlayState state;
  runPlay(state, 0, 0, {});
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
