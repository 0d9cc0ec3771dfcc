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

// Fills a freshly zeroed world with level `levelIndex` modulo LevelCount.
void buildLevel(World& world, int32_t levelIndex);

void buildLevel0(World& world);   // first tutorial: walk, jump, cast wind
void buildLevel1(World& world);   // rolling ground
void buildLevel2(World& world);   // two plateaus, three snow seeds between
void buildLevel3(World& world);   // a ledge under a great mass
void buildLevel4(World& world);   // second tutorial: cast to snow
void buildLevel5(World& world);   // a swelling snow bridge
void buildLevel6(World& world);   // thin bridge, raised shelf, first snowman
void buildLevel7(World& world);   // floating islands, three snowmen
void buildLevel8(World& world);   // islands, snow ledges, snowmen and a black mage
void buildLevel9(World& world);   // "the end?"
void buildLevel10(World& world);  // the credits; no goal
