// A snapshot is the whole game as one value: restored, it plays on exactly as
// the game it was taken from, enemies, gusts and random source included, and
// it shares nothing with that game.
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "entities/BlackMage.h"
#include "entities/Snowman.h"
#include "play/Input.h"
#include "play/Snapshot.h"
#include "play/Step.h"
#include "random/Random.h"
#include "run/RunReport.h"

namespace {

std::string report(const PlayState& play) {
  std::ostringstream out;
  writeReport(out, takeSnapshot(play), 0);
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

// The reports every 50 frames along the way: a death rebuilds the level and
// would hide at the end a difference that came before it.
std::vector<std::string> reportsAlong(PlayState& state, int32_t from, int32_t frames) {
  std::vector<std::string> reports;
  for (int32_t f = from; f < from + frames; f += 50) {
    play(state, f, 50);
    reports.push_back(report(state));
  }
  return reports;
}

constexpr int32_t Before = 308;  // frames played before the snapshot: a drag ended on the last
constexpr int32_t After = 1500;  // frames played from it

TEST(Snapshot, ARestoredGamePlaysOnExactlyAsTheOriginal) {
  // Level 8 has two snowmen and the black mage, 7 three snowmen, 5 a bridge
  // of snow to cast at, 2 plain snow growth.
  for (int32_t level : {2, 5, 7, 8}) {
    PlayState original;
    startFreshPlay(original, level);
    play(original, 0, Before);
    ASSERT_EQ(original.levelIndex, level);
    ASSERT_FALSE(original.world->snowflakes.empty()) << level;
    ASSERT_FALSE(original.world->gusts.empty()) << level;
    const Snapshot snapshot = takeSnapshot(original);
    ASSERT_EQ(report(snapshot.play), report(original)) << level;

    const std::vector<std::string> reportsAfter = reportsAlong(original, Before, After);

    // Into a fresh state, and again into the one just played, whose world
    // has lists of other lengths and perhaps another level; and through a
    // copy into a kept game whose world has been played on so.
    PlayState copy;
    for (int pass = 0; pass < 3; ++pass) {
      if (pass < 2) {
        restoreSnapshot(snapshot, copy);
      } else {
        Snapshot kept = takeSnapshot(copy);
        copySnapshotInto(snapshot, kept);
        restoreSnapshot(kept, copy);
      }
      const std::vector<std::string> reports = reportsAlong(copy, Before, After);
      ASSERT_EQ(reports.size(), reportsAfter.size());
      for (size_t i = 0; i < reports.size(); ++i) {
        ASSERT_EQ(reports[i], reportsAfter[i])
            << "level " << level << ", pass " << pass << ", frame " << Before + 50 * (i + 1);
      }
    }
  }
}

std::string hexState(uint64_t state) {
  std::ostringstream out;
  out << std::hex << std::setw(16) << std::setfill('0') << state;
  return out.str();
}

// A kept game holds the random state where it stands: as its level's
// building left the source, and after each frame where that frame's draws
// left it, whatever else drew from the source in between. The game played
// on the source itself is the reference.
TEST(Snapshot, AKeptGameKeepsTheRandomStateItEndsIn) {
  for (int32_t level : {0, 2, 4, 8}) {
    PlayState reference;
    startFreshPlay(reference, level);
    const uint64_t built = randomState;
    Snapshot game = freshGame(level);
    ASSERT_EQ(game.random, built) << "level " << level
                                  << ": the random state was not kept: the fresh game holds "
                                  << hexState(game.random) << " where building its level left the source at "
                                  << hexState(built)
                                  << (game.random == InitialRandomSeed ? " (it holds the seed)" : "");
    uint64_t source = built;  // where the reference's source stands
    for (int32_t f = 0; f < 30; ++f) {
      randomState = source ^ 0x5555aaaa5555aaaaull;  // another game's draws come between
      stepSnapshot(game, busyFrame(f));
      randomState = source;
      stepFrame(reference, busyFrame(f));
      source = randomState;
      ASSERT_EQ(game.random, source) << "level " << level << ", frame " << f
                                     << ": the random state was not kept: the stepped game holds "
                                     << hexState(game.random)
                                     << " where its frame's draws left the source at " << hexState(source);
    }
  }
}

TEST(Snapshot, ACopySharesNothingWithTheOriginal) {
  PlayState original;
  startFreshPlay(original, 8);
  for (int32_t f = 0; f < 10; ++f) stepFrame(original, {});
  const std::string before = report(original);
  PlayState copy = copyPlay(original);
  ASSERT_EQ(report(copy), before);
  ASSERT_EQ(copy.world->entities.size(), original.world->entities.size());
  for (size_t i = 0; i < copy.world->entities.size(); ++i)
    EXPECT_NE(copy.world->entities[i].get(), original.world->entities[i].get());
  copy.world->cell(5, 5) = CellType::Snow;
  copy.world->snowflakes.clear();
  copy.world->entities[0]->position.x += 3.0f;
  copy.player.position.y += 1.0f;
  EXPECT_EQ(report(original), before);
}

TEST(Snapshot, AnEntityCopiesAsItsKind) {
  const Snowman snowman(Vec2{10.0f, 20.0f});
  const BlackMage mage(Vec2{30.0f, 40.0f});
  const Entity plain(Vec2{50.0f, 60.0f}, Vec2{1.0f, 0.0f}, IVec2{3, 4}, 0.5f, 7);
  const struct {
    const Entity& entity;
    const char* name;
  } cases[] = {{snowman, "snowman"}, {mage, "blackmage"}, {plain, "entity"}};
  for (const auto& c : cases) {
    const std::unique_ptr<Entity> copy = cloneEntity(c.entity);
    const Entity& made = *copy;
    EXPECT_STREQ(kindName(made.kind), c.name);
    EXPECT_EQ(typeid(made), typeid(c.entity)) << c.name;  // its own update, not the base's
    EXPECT_EQ(copy->position.x, c.entity.position.x) << c.name;
    EXPECT_EQ(copy->boxSize.y, c.entity.boxSize.y) << c.name;
  }
}

}  // namespace
