// A faster route may branch off the best one only where nothing but the walk
// keys is held: a jump key or a mouse button left down there would never be
// let go in the new route's events, and the walk keys held must be known so
// that the new route lets them go.
#include <gtest/gtest.h>

#include <vector>

#include "FastestRoute.h"

namespace {

TEST(HeldAfter, NamesTheWalkKeysHeldAndWhetherAnythingElseIs) {
  const TimedEvent pressD{0, keyEvent(KeyD, ActionPress)};
  const TimedEvent releaseD{3, keyEvent(KeyD, ActionRelease)};
  const TimedEvent pressA{4, keyEvent(KeyA, ActionPress)};
  const TimedEvent repeatA{5, keyEvent(KeyA, ActionRepeat)};
  const TimedEvent jump{6, keyEvent(KeyW, ActionPress)};
  const TimedEvent landed{7, keyEvent(KeyW, ActionRelease)};
  const TimedEvent space{6, keyEvent(KeySpace, ActionPress)};
  const TimedEvent drag{8, mouseEvent(MouseButtonLeft, ActionPress, Vec2{1, 2})};
  const TimedEvent dropped{10, mouseEvent(MouseButtonLeft, ActionRelease, Vec2{3, 4})};
  const TimedEvent snow{8, mouseEvent(MouseButtonRight, ActionPress, Vec2{1, 2})};
  const struct {
    const char* what;
    bool startA, startD;
    std::vector<TimedEvent> events;
    bool a, d, onlyWalking;
  } cases[] = {
      {"nothing", false, false, {}, false, false, true},
      {"D pressed", false, false, {pressD}, false, true, true},
      {"D pressed and let go, then A", false, false, {pressD, releaseD, pressA, repeatA}, true, false, true},
      {"A held from before, D let go", true, true, {releaseD}, true, false, true},
      {"a jump pressed", false, false, {pressD, jump}, false, true, false},
      {"a jump pressed and let go", false, false, {pressD, jump, landed}, false, true, true},
      {"space pressed", false, false, {space}, false, false, false},
      {"a wind drag under way", false, false, {drag}, false, false, false},
      {"a wind drag cast", false, false, {drag, dropped}, false, false, true},
      {"the snow button down", false, false, {snow}, false, false, false},
  };
  for (const auto& c : cases) {
    bool a = c.startA, d = c.startD;
    EXPECT_EQ(heldAfter(c.events, a, d), c.onlyWalking) << c.what << ": whether only walk keys are held";
    EXPECT_EQ(a, c.a) << c.what << ": A held";
    EXPECT_EQ(d, c.d) << c.what << ": D held";
  }
}

}  // namespace
