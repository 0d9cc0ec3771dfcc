#include "play/PlayState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "entities/Physics.h"
#include "entities/Player.h"
#include "levels/Levels.h"
#include "random/Random.h"

namespace {

// Whether any cell of the goal box around the player is a Goal cell, the
// part outside the grid skipped.
bool touchesGoal(const World& world, const Vec2& p) {
  const float x0 = std::max(std::floor(p.x + GoalBoxLeft), 0.0f);
  const float x1 = std::min(std::ceil(p.x + GoalBoxRight), static_cast<float>(WorldWidth));
  const float y0 = std::max(std::floor(p.y), 0.0f);
  const float y1 = std::min(std::ceil(p.y + GoalBoxTop), static_cast<float>(WorldHeight));
  for (int32_t x = static_cast<int32_t>(x0); x < static_cast<int32_t>(x1); ++x) {
    for (int32_t y = static_cast<int32_t>(y0); y < static_cast<int32_t>(y1); ++y) {
      if (world.cell(x, y) == CellType::Goal) return true;
    }
  }
  return false;
}

}  // namespace

void startPlay(PlayState& play) {
  play.player = newPlayer();
  play.world = buildWorld(play.levelIndex);
  placePlayer(play);
}

void startFreshPlay(PlayState& play, int32_t levelIndex) {
  randomState = InitialRandomSeed;
  play = PlayState{};
  play.levelIndex = levelIndex;
  startPlay(play);
}

void placePlayer(PlayState& play) {
  play.player.position = play.world->startPosition;
  play.player.dead = false;
  play.player.health = FullHealth;
  play.player.velocity = Vec2{0.0f, 0.0f};
}

void updatePlay(PlayState& play) {
  physicsStep(play.player, *play.world);
  if (touchesGoal(*play.world, play.player.position)) play.world->goalReached = true;
  if (!play.world->goalReached && !play.player.dead) {
    play.world->update(play.player.position);
    return;
  }
  // The level ends: on to the next one, or the same one again after a death,
  // also when the goal was reached in the same frame.
  if (!play.player.dead && play.levelIndex < std::numeric_limits<int32_t>::max()) play.levelIndex += 1;
  std::unique_ptr<World> next = buildWorld(play.levelIndex);
  play.world = std::move(next);  // the new world is complete before the old one goes
  placePlayer(play);
  play.world->update(play.player.position);
}
