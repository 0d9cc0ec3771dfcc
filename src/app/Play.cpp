#include "app/Play.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "entities/Physics.h"
#include "entities/Player.h"
#include "world/Spells.h"

namespace {

constexpr float WalkSpeed = 30.0f;  // cells/s per held walk key
constexpr float JumpSpeed = 50.0f;  // cells/s added to velocity.y
constexpr float FullHealth = 100.0f;

// A real cursor is never more than a few hundred cells from the grid. Points
// further out are pulled in to this distance, so that no drag, however huge,
// can overflow a gust's velocity and put infinities into the snowfall.
constexpr float CursorReach = 10000.0f;  // cells

// Whether any cell of the goal box around the player is a Goal cell: columns
// floor(x + 2) up to ceil(x + 11), rows floor(y) up to ceil(y + 11), the
// upper ends excluded and the part outside the grid skipped.
bool touchesGoal(const World& world, const Vec2& p) {
  const float x0 = std::max(std::floor(p.x + 2.0f), 0.0f);
  const float x1 = std::min(std::ceil(p.x + 11.0f), static_cast<float>(WorldWidth));
  const float y0 = std::max(std::floor(p.y), 0.0f);
  const float y1 = std::min(std::ceil(p.y + 11.0f), static_cast<float>(WorldHeight));
  for (int32_t x = static_cast<int32_t>(x0); x < static_cast<int32_t>(x1); ++x) {
    for (int32_t y = static_cast<int32_t>(y0); y < static_cast<int32_t>(y1); ++y) {
      if (world.cell(x, y) == CellType::Goal) return true;
    }
  }
  return false;
}

}  // namespace

void startPlay(Play& play) {
  play.player = newPlayer();
  play.world = std::make_unique<World>(play.levelIndex);
  placePlayer(play);
}

void placePlayer(Play& play) {
  play.player.position = play.world->startPosition;
  play.player.dead = false;
  play.player.health = FullHealth;
  play.player.velocity = Vec2{0.0f, 0.0f};
}

void updatePlay(Play& play) {
  physicsStep(play.player, *play.world);
  if (touchesGoal(*play.world, play.player.position)) play.world->goalReached = true;
  if (!play.world->goalReached && !play.player.dead) {
    play.world->update(play.player.position);
    return;
  }
  // The level ends: on to the next one, or the same one again after a death,
  // also when the goal was reached in the same frame.
  if (!play.player.dead && play.levelIndex < std::numeric_limits<int32_t>::max()) play.levelIndex += 1;
  auto next = std::make_unique<World>(play.levelIndex);
  play.world = std::move(next);  // the new world is complete before the old one goes
  placePlayer(play);
  play.world->update(play.player.position);
}

bool applyKey(Play& play, int32_t key, int32_t action) {
  if (key == KeyEscape) return false;
  Entity& player = play.player;
  if (action == ActionPress) {
    if (key == KeyD) player.walkVelocity.x = player.walkVelocity.x + WalkSpeed;
    if (key == KeyA) player.walkVelocity.x = player.walkVelocity.x - WalkSpeed;
    if (key == KeySpace || key == KeyW) {
      // A jump is judged on the ground flag of the last step; pressing in
      // the air only clears it.
      if (player.onGround) player.velocity.y = player.velocity.y + JumpSpeed;
      player.onGround = false;
    }
  } else if (action == ActionRelease) {
    // walkVelocity is the sum of the held keys, so releases undo presses.
    if (key == KeyD) player.walkVelocity.x = player.walkVelocity.x - WalkSpeed;
    if (key == KeyA) player.walkVelocity.x = player.walkVelocity.x + WalkSpeed;
  }
  return true;
}

void applyMouseButton(Play& play, int32_t button, int32_t action, Vec2 worldPoint) {
  worldPoint.x = std::clamp(worldPoint.x, -CursorReach, CursorReach);
  worldPoint.y = std::clamp(worldPoint.y, -CursorReach, CursorReach);
  if (button == MouseButtonLeft) {
    if (action == ActionPress) {
      play.dragStart = worldPoint;
    } else if (action == ActionRelease) {
      // Wind along the drag, from its midpoint; a click gives a random direction.
      const Vec2& p = play.dragStart;
      const Vec2 direction{worldPoint.x - p.x, worldPoint.y - p.y};
      const Vec2 middle{(worldPoint.x + p.x) * 0.5f, (worldPoint.y + p.y) * 0.5f};
      castWind(*play.world, middle, direction);
    }
  } else if (button == MouseButtonRight && action == ActionPress && play.levelIndex >= SnowSpellLevel) {
    castSnow(*play.world, worldPoint);
  }
}

Vec2 screenToWorld(double cx, double cy, int32_t w, int32_t h, Vec2 scale, Vec2 offset) {
  const float ndcX = static_cast<float>(cx) * 2.0f / static_cast<float>(w) - 1.0f;
  const float ndcY = static_cast<float>(static_cast<double>(h) - cy) * 2.0f / static_cast<float>(h) - 1.0f;
  return Vec2{(ndcX - offset.x) / scale.x, (ndcY - offset.y) / scale.y};
}

void drawPlay(const Play& play, SpriteQueue& renderer) {
  play.world->draw(renderer);
  drawPlayer(play.player, renderer, !play.world->hideStatusBar);
}
