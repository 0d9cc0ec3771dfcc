// The soak: every level played for a long time by a stream of random events
// (walking and jumping, presses, releases and repeats in any order, unknown
// key and button codes, drags and clicks and snow casts at world points
// inside, on the edges of, and far outside the world), with the state checked
// after every frame: finite values, entities in the world, cell values and
// their decorations, Occupied cells under a body, the list sizes, the level
// index and the random source. The events come from the test's own seeded
// generator, never from the game's random source. The sanitizer build runs
// it longest.
#include <gtest/gtest.h>

#include "PlayScript.h"
#include "levels/Levels.h"

#ifndef SNOWCASTER_SOAK_FRAMES
#define SNOWCASTER_SOAK_FRAMES 3000
#endif

namespace {

constexpr uint64_t Seeds[] = {0x5eed0001ull, 0x5eed0002ull, 0xdecafbadull};

class Soak : public testing::TestWithParam<int32_t> {};

TEST_P(Soak, KeepsEveryInvariantUnderRandomEvents) {
  const int32_t level = GetParam();
  for (const uint64_t seed : Seeds) {
    SeededBytes events(seed * 131 + static_cast<uint64_t>(level));
    PlayState play;
    const ScriptResult r = runScript(play, level, events, SNOWCASTER_SOAK_FRAMES);
    ASSERT_EQ(r.failure, "") << "seed " << seed;
    EXPECT_EQ(r.frames, SNOWCASTER_SOAK_FRAMES) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Level, Soak, testing::Range(0, LevelCount));

}  // namespace
