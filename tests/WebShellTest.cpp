// The page's own rules that need no browser: the pace of 60 steps a second of
// the page's clock, the keys by physical position, a browser's pad as the
// controls read it, and where the touch controls sit on every shape of
// screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "input/BrowserPad.h"
#include "input/WebKeys.h"
#include "modes/StepClock.h"
#include "play/Snapshot.h"
#include "queue/SpriteQueue.h"
#include "shows/TouchLayout.h"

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
  } buttons[] = {{0, MouseButtonLeft}, {2, MouseButtonRight}, {1, NoButton}, {3, NoButton}, {-1, NoButton}};
  for (const auto& b : buttons) EXPECT_EQ(buttonForPageButton(b.page), b.button) << "button " << b.page;
}

TEST(BrowserPad, TheStandardMappingsButtonsAndTriggersInTheControlsLayout) {
  const struct {
    size_t standard;  // the browser's button number
    PadButton button;
  } buttons[] = {{0, PadButton::South},       {1, PadButton::East},         {2, PadButton::West},
                 {3, PadButton::North},       {4, PadButton::LeftShoulder}, {5, PadButton::RightShoulder},
                 {8, PadButton::Back},        {9, PadButton::Start},        {10, PadButton::LeftThumb},
                 {11, PadButton::RightThumb}, {12, PadButton::DpadUp},      {13, PadButton::DpadDown},
                 {14, PadButton::DpadLeft},   {15, PadButton::DpadRight},   {16, PadButton::Guide}};
  for (const auto& b : buttons) {
    BrowserPad pad;
    pad.connected = pad.standard = true;
    pad.pressed[b.standard] = true;
    const PadState state = padStateOf(pad);
    for (int32_t i = 0; i < PadButtonCount; ++i)
      EXPECT_EQ(state.buttons[static_cast<size_t>(i)], static_cast<PadButton>(i) == b.button)
          << "browser button " << b.standard << " seen as button " << i;
  }
  BrowserPad pad;
  pad.connected = pad.standard = true;
  pad.axes = {-0.25, 0.5, 0.75, -1.0};
  pad.values[6] = 0.4;  // the left trigger half pressed
  pad.values[7] = 1.0;
  const PadState state = padStateOf(pad);
  EXPECT_TRUE(state.connected);
  const float expected[] = {-0.25f, 0.5f, 0.75f, -1.0f, 0.4f, 1.0f};
  for (size_t a = 0; a < 6; ++a) EXPECT_EQ(state.axes[a], expected[a]) << "axis " << a;
  // Without the standard mapping nothing of it is read.
  pad.standard = false;
  EXPECT_FALSE(padStateOf(pad).connected);
}

// Every shape of screen a player brings, and every level's start: the
// controls are large enough for a thumb, inside the screen and apart, in the
// bands beside the world where they fit, and otherwise off the rows the
// wizard starts in.
TEST(TouchLayout, ControlsSitInTheBandsOrOffTheWizardsRows) {
  const struct {
    double width, height;
    bool overWorld;
    const char* where;  // a word on where walk left sits, for the failure message
  } screens[] = {
      {844, 390, false, "the left band"},    // a phone held sideways
      {390, 844, false, "the band below"},   // upright
      {1024, 768, false, "the band below"},  // a 4:3 tablet
      {1280, 800, true, "over the world"},   // 16:10
      {800, 450, true, "over the world"},    // a 16:9 phone
      {1920, 1080, true, "over the world"},  // a touch laptop
      {2400, 1080, false, "the left band"},  // a long phone
  };
  for (int32_t level = 0; level < 11; ++level) {
    const Vec2 start = worldAside(level)->startPosition;
    for (const auto& sc : screens) {
      const std::string what = std::to_string(static_cast<int>(sc.width)) + "x" +
                               std::to_string(static_cast<int>(sc.height)) + ", level " +
                               std::to_string(level);
      const TouchLayout layout = touchLayout(sc.width, sc.height, start);
      EXPECT_EQ(layout.overWorld, sc.overWorld) << what << ": walk left is not in " << sc.where;
      const auto w = static_cast<int32_t>(sc.width);
      const auto h = static_cast<int32_t>(sc.height);
      const WorldBox world = worldBoxFor(viewFor(w, h), w, h);
      const double worldTop = sc.height - world.y - world.height;
      const double cell = static_cast<double>(world.width) / WorldWidth;
      const double feet = sc.height - world.y - start.y * cell;
      for (int32_t c = 0; c < TouchControlCount; ++c) {
        const ControlBox& b = layout.boxes[static_cast<size_t>(c)];
        const std::string control = what + ", control " + std::to_string(c);
        EXPECT_GE(b.side, SmallestControlCssPixels) << control;
        EXPECT_GE(b.x, 0.0) << control;
        EXPECT_GE(b.y, 0.0) << control;
        EXPECT_LE(b.x + b.side, sc.width) << control;
        EXPECT_LE(b.y + b.side, sc.height) << control;
        for (int32_t d = c + 1; d < TouchControlCount; ++d) {
          const ControlBox& o = layout.boxes[static_cast<size_t>(d)];
          const bool apart =
              b.x + b.side <= o.x || o.x + o.side <= b.x || b.y + b.side <= o.y || o.y + o.side <= b.y;
          EXPECT_TRUE(apart) << control << " overlaps control " << d;
        }
        if (!layout.overWorld) {
          const bool beside = b.x + b.side <= world.x || b.x >= world.x + world.width;
          const bool aboveOrBelow = b.y + b.side <= worldTop || b.y >= worldTop + world.height;
          EXPECT_TRUE(beside || aboveOrBelow) << control << " lies over the world";
        } else {
          const double figureTop = feet - 14.0 * cell;  // the wizard's figure, 14 cells high
          EXPECT_TRUE(b.y + b.side <= figureTop || b.y >= feet) << control << " hides the wizard's rows";
        }
      }
    }
  }
  // The phone held sideways: walking on the left thumb, the rest on the right.
  const TouchLayout sideways = touchLayout(844, 390, Vec2{209.0f, 21.0f});
  EXPECT_LT(boxOf(sideways, TouchTarget::WalkLeft).x, 74.0);
  EXPECT_LT(boxOf(sideways, TouchTarget::WalkRight).x, 74.0);
  EXPECT_LT(boxOf(sideways, TouchTarget::WalkRight).y, boxOf(sideways, TouchTarget::WalkLeft).y);
  for (const TouchTarget c : {TouchTarget::Jump, TouchTarget::SnowSpell, TouchTarget::Menu})
    EXPECT_GT(boxOf(sideways, c).x, 770.0) << "control " << static_cast<int>(c);
  EXPECT_GE(boxOf(sideways, TouchTarget::Jump).side, 60.0) << "a thumb's control in a 74 px band";
}

}  // namespace
