// A run's clock and its splits: the time as players read it, truncated and
// never wrapped; a split where the report first shows a level, none for a
// restart, which never resets the clock; and the lines every tool prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "play/Input.h"
#include "run/Run.h"
#include "run/RunTime.h"
#include "run/Splits.h"

namespace {

TEST(RunTime, IsMinutesSecondsAndHundredthsTruncated) {
  const struct {
    int64_t frames;
    const char* text;
  } cases[] = {
      {0, "0:00.00"},
      {1, "0:00.01"},   // 1.67 hundredths
      {59, "0:00.98"},  // 98.3, never rounded up to a second
      {60, "0:01.00"},
      {3599, "0:59.98"},
      {3600, "1:00.00"},
      {18659, "5:10.98"},
      {216000, "60:00.00"},                                             // an hour stays minutes
      {std::numeric_limits<int64_t>::max(), "2562047788015215:30.11"},  // no product overflows
  };
  for (const auto& c : cases) EXPECT_EQ(runTimeText(c.frames), c.text) << c.frames << " frames";
}

// Plays `frames` frames with D held from the first.
Run walkedRight(int32_t level, int64_t frames) {
  ::Run run = liveRun(level);
  const InputEvent d = keyEvent(KeyD, ActionPress);
  stepRun(run, {&d, 1});
  while (run.frame < frames) stepRun(run);
  return run;
}

TEST(Splits, AreTheFrameCountAfterWhichTheReportFirstShowsTheLevel) {
  // D held walks through the first tutorial's door in its 17th frame.
  const ::Run before = walkedRight(0, 16);
  ASSERT_EQ(before.state.play.levelIndex, 0);
  const ::Run after = walkedRight(0, 17);
  ASSERT_EQ(after.state.play.levelIndex, 1);

  const ::Run run = walkedRight(0, 40);
  ASSERT_EQ(run.splits.size(), 2u);
  EXPECT_EQ(run.splits[0].level, 0);
  EXPECT_EQ(run.splits[0].frame, 0);
  EXPECT_EQ(run.splits[1].level, 1);
  EXPECT_EQ(run.splits[1].frame, 17);
  EXPECT_EQ(splitLines(run), "split 0 0 0:00.00 17 0:00.28\nsplit 1 17 0:00.28 23 0:00.38\n");
}

TEST(Splits, ARestartIsNoSplitAndKeepsTheClock) {
  // The snowman of level 6 pushes the idle player until its health is gone
  // and the level is built again, well before frame 600.
  ::Run run = liveRun(6);
  const auto* firstWorld = run.state.play.world.get();
  while (run.frame < 600) stepRun(run);
  ASSERT_NE(run.state.play.world.get(), firstWorld) << "the level was not built again";
  ASSERT_EQ(run.state.play.levelIndex, 6);
  const std::vector<LevelTime> levels = levelTimes(run);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].level, 6);
  EXPECT_EQ(levels[0].reached, 0);
  EXPECT_EQ(levels[0].frames, 600) << "the restart reset the level's time";
}

TEST(Splits, StartWhereTheRunStarts) {
  // A level index past the last level is the index the report shows.
  EXPECT_EQ(splitLines(walkedRight(13, 5)), "split 13 0 0:00.00 5 0:00.08\n");
  // A run that goes on from a game part way starts its clock there.
  const ::Run from = runFrom(freshGame(4), 300, Replay{4, 310, {}});
  EXPECT_EQ(splitLines(from), "split 4 300 0:05.00 0 0:00.00\n");
}

TEST(Splits, LineHoldsTheLevelItsSplitAndItsOwnTimeInFramesAndClock) {
  EXPECT_EQ(splitLine({3, 6111, 8043}), "split 3 6111 1:41.85 8043 2:14.05\n");
}

}  // namespace
