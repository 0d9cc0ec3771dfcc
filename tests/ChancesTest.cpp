// Every random decision at its threshold: a draw just under it acts, the
// draw at it does not, and the table says what acting changes.
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>

#include "Support.h"
#include "entities/BlackMage.h"
#include "entities/Snowman.h"
#include "random/Random.h"
#include "world/Spells.h"

namespace {

// A snowman standing on the floor with the player far off: its one draw decides the jump.
bool snowmanJumps() {
  auto world = floorWorld();
  Snowman s(Vec2{100, 10});
  s.onGround = true;
  s.update(*world, Vec2{150, 10});
  return s.velocity.y > 0.0f;
}

// A black mage standing on the floor: its first draw chooses its attack.
std::unique_ptr<World> mageAttacks() {
  auto world = floorWorld();
  BlackMage m(Vec2{100, 10});
  m.update(*world, Vec2{60, 50});  // every cell within 15 of the player is Empty
  return world;
}

// One Snow cell cleared by the snow spell: one draw, a flake or not.
bool clearedCellBecomesAFlake() {
  auto world = emptyWorld();
  world->cell(100, 50) = CellType::Snow;
  world->decorations.push_back({100, 50, 3});
  castSnow(*world, Vec2{100, 50});
  return world->snowflakes.size() == 1;
}

// A flake at rest beside snow that freezes this step (jitter, settle, new
// column, then the thinning draw): it leaves the snowfall or goes back up.
bool frozenFlakeLeavesTheSnowfall() {
  auto world = emptyWorld();
  world->cell(100, 49) = CellType::Snow;
  world->snowflakes = {Snowflake{{100, 50}, {0, 2}}};
  world->update(Vec2{0, 0});
  EXPECT_EQ(world->cell(100, 50), CellType::Snow) << "the flake did not freeze";
  return world->snowflakes.empty();
}

struct Chance {
  const char* rule;
  float threshold;                           // acts when the draw is below it
  int drawsBefore;                           // draws of the same step before the deciding one
  std::function<bool(const float*)> before;  // what those draws must be
  std::function<bool()> acts;                // runs the step from the random state set
  const char* effect;                        // what acting does
};

const auto anyDraws = [](const float*) { return true; };

TEST(Chances, ActJustUnderTheThresholdAndNotAtIt) {
  const Chance chances[] = {
      {"JumpChance", 0.02f, 0, anyDraws, snowmanJumps, "the snowman jumps"},
      {"GustChance", 0.2f, 0, anyDraws, [] { return mageAttacks()->gusts.size() == 1; },
       "the black mage raises a gust"},
      {"SnowCellChance", 0.21f, 0, anyDraws, [] { return countCells(*mageAttacks(), CellType::Snow) == 1; },
       "the black mage conjures a snow cell"},
      {"FlakeChance", 0.66f, 0, anyDraws, clearedCellBecomesAFlake, "a cleared snow cell becomes a flake"},
      {"ThinningChance", 0.1f, 3, [](const float* r) { return r[1] < 0.15f; }, frozenFlakeLeavesTheSnowfall,
       "a frozen flake leaves the snowfall"},
  };
  for (const Chance& c : chances) {
    const uint32_t at = firstDrawNotBelow(c.threshold);
    for (const uint32_t k : {at - 1, at}) {
      const bool under = k < at;
      randomState = stateDrawingAfter(c.drawsBefore, k, c.before);
      std::ostringstream what;
      what << c.rule << " " << std::setprecision(9) << c.threshold << ", draw " << k
           << "/8388592 = " << static_cast<float>(k) / 8388592.0f << ": " << c.effect
           << (under ? " (expected)" : " (expected not)");
      EXPECT_EQ(c.acts(), under) << what.str();
    }
  }
}

}  // namespace
