// The page's own rules that need no browser: the pace of 60 steps a second of
// the page's clock, and the keys by physical position.
#include <gtest/gtest.h>

#include <cstdint>

#include "web/StepClock.h"
#include "web/WebKeys.h"

namespace {

// Frames every `periodMillis` for `seconds` from a start at 1000 ms: the
// steps of them all, and the most any one frame took.
struct Paced {
  int64_t steps = 0;
  int32_t most = 0;
};
Paced paceFrames(double periodMillis, double seconds) {
  StepClock clock;
  restartSteps(clock, 1000.0);
  Paced paced;
  const int64_t frames = static_cast<int64_t>(seconds * 1000.0 / periodMillis + 0.5);
  for (int64_t i = 1; i <= frames; ++i) {
    const int32_t steps = takeDueSteps(clock, 1000.0 + static_cast<double>(i) * periodMillis);
    paced.steps += steps;
    paced.most = std::max(paced.most, steps);
  }
  return paced;
}

TEST(StepClock, StepsSixtyTimesASecondWhateverTheRefreshRate) {
  const struct {
    double hertz;
    int32_t most;  // steps in one frame
  } cases[] = {{60.0, 1}, {75.0, 1}, {120.0, 1}, {144.0, 1}, {240.0, 1}, {30.0, 2}, {20.0, 3}};
  for (const auto& c : cases) {
    const Paced paced = paceFrames(1000.0 / c.hertz, 10.0);
    EXPECT_EQ(paced.steps, 600) << c.hertz << " Hz for 10 s";
    EXPECT_EQ(paced.most, c.most) << c.hertz << " Hz";
  }
}

TEST(StepClock, ReadingsOfWholeStepsEachTakeOne) {
  // k × 1000 / 60 in doubles lands a hair under k steps for some k; each
  // such reading still takes its step, as a test stepping the clock expects.
  StepClock clock;
  restartSteps(clock, 0.0);
  for (int32_t k = 1; k <= 100000; ++k) {
    ASSERT_EQ(takeDueSteps(clock, k * 1000.0 / 60.0), 1) << "reading " << k;
  }
}

TEST(StepClock, ALateFrameCatchesUpAFewStepsAndDropsTheRest) {
  StepClock clock;
  restartSteps(clock, 500.0);
  // The number itself, not MaxStepsPerFrame, so that a change of the cap shows.
  EXPECT_EQ(takeDueSteps(clock, 500.0 + 2000.0), 4)
      << "steps caught up by a frame two seconds late: the cap is 4";
  // What is past the cap is not owed: the next frame takes its own step.
  EXPECT_EQ(takeDueSteps(clock, 500.0 + 2000.0 + 1000.0 / 60.0), 1);
  EXPECT_EQ(takeDueSteps(clock, 500.0 + 2000.0 + 1000.0 / 60.0), 0);  // the same reading again
}

TEST(StepClock, AClockThatGoesBackOrARestartStepsNothing) {
  StepClock clock;
  restartSteps(clock, 10000.0);
  EXPECT_EQ(takeDueSteps(clock, 10050.0), 3);
  EXPECT_EQ(takeDueSteps(clock, 9000.0), 0);
  EXPECT_EQ(takeDueSteps(clock, 10050.0), 0);  // back where it was: nothing new
  // Play going on after the start screen: its time is not made up.
  restartSteps(clock, 60000.0);
  EXPECT_EQ(takeDueSteps(clock, 60000.0), 0);
  EXPECT_EQ(takeDueSteps(clock, 60010.0), 0);
  EXPECT_EQ(takeDueSteps(clock, 60017.0), 1);
}

TEST(WebKeys, ThePhysicalKeysOfTheGameAndNoOthers) {
  const struct {
    const char* code;
    int32_t key;
  } keys[] = {{"KeyA", KeyA},  {"KeyD", KeyD},       {"KeyW", KeyW},  {"Space", KeySpace}, {"Escape", NoKey},
              {"KeyQ", NoKey}, {"ArrowLeft", NoKey}, {"keya", NoKey}, {"", NoKey}};
  for (const auto& k : keys) EXPECT_EQ(keyForCode(k.code), k.key) << "'" << k.code << "'";
  const struct {
    int32_t page;
    int32_t button;
  } buttons[] = {{0, MouseButtonLeft}, {2, MouseButtonRight}, {1, NoKey}, {3, NoKey}, {-1, NoKey}};
  for (const auto& b : buttons) EXPECT_EQ(buttonForPageButton(b.page), b.button) << "button " << b.page;
}

}  // namespace
