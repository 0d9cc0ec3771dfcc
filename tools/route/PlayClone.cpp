/*
 * Copies a game piece by piece so that the branches share no world or enemies, and pairs each copy
 * with the global randomState, without which the same input could play out differently.
 */
#include "PlayClone.h"

#include <algorithm>

#include "entities/BlackMage.h"
#include "entities/Snowman.h"
#include "levels/Random.h"

namespace {

std::unique_ptr<Entity> cloneEntity(const Entity& e) {
  if (const auto* snowman = dynamic_cast<const Snowman*>(&e)) return std::make_unique<Snowman>(*snowman);
  if (const auto* mage = dynamic_cast<const BlackMage*>(&e)) return std::make_unique<BlackMage>(*mage);
  // Reached by whatever is neither Snowman nor BlackMage; a derived kind with fields of its own
  // needs a cast above, or the copy loses them.
  return std::make_unique<Entity>(e);
}

}  // namespace

std::unique_ptr<World> cloneWorld(const World& world) {
  auto copy = std::make_unique<World>();
  // Fields are copied one by one, so a field added to World must be added here too.
  std::copy(std::begin(world.cells), std::end(world.cells), std::begin(copy->cells));
  copy->decorations = world.decorations;
  copy->snowflakes = world.snowflakes;
  copy->gusts = world.gusts;
  copy->entities.reserve(world.entities.size());
  for (const std::unique_ptr<Entity>& e : world.entities) copy->entities.push_back(cloneEntity(*e));
  copy->startPosition = world.startPosition;
  copy->goalReached = world.goalReached;
  copy->hideStatusBar = world.hideStatusBar;
  return copy;
}

PlayState clonePlay(const PlayState& play) {
  PlayState copy;
  copy.world = play.world ? cloneWorld(*play.world) : nullptr;
  copy.player = play.player;
  copy.levelIndex = play.levelIndex;
  copy.dragStart = play.dragStart;
  return copy;
}

Snapshot takeSnapshot(const PlayState& play) { return Snapshot{clonePlay(play), randomState}; }

// Overwrites the global randomState but leaves the snapshot as it was, so one snapshot can be
// resumed many times.
PlayState resumeSnapshot(const Snapshot& snapshot) {
  randomState = snapshot.random;
  return clonePlay(snapshot.play);
}
