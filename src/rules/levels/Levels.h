// The eleven levels, each made by code when its world is built. Levels with
// random content reset the random source first, so they come out the same on
// every build; the tutorials and the credits differ only in their snowflakes.
#pragma once

#include <cstdint>
#include <memory>

struct World;

inline constexpr int32_t LevelCount = 11;

// A new world holding level `levelIndex` modulo LevelCount: an empty world,
// then its builder. The play state asks for one at start and at every level
// change; the level's random draws happen here, in the builder's order.
std::unique_ptr<World> buildWorld(int32_t levelIndex);
