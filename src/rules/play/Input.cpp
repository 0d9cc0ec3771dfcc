#include "play/Input.h"

#include <algorithm>

#include "entities/Entity.h"
#include "world/Spells.h"

namespace {

constexpr float WalkSpeed = 30.0f;  // cells/s per held walk key

// A real cursor is never more than a few hundred cells from the grid. Points
// further out are pulled in to this distance, so that no drag, however huge,
// can overflow a gust's velocity and put infinities into the snowfall.
constexpr float CursorReach = 10000.0f;  // cells

}  // namespace

bool applyKey(PlayState& play, int32_t key, int32_t action) {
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

void applyMouseButton(PlayState& play, int32_t button, int32_t action, Vec2 worldPoint) {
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

bool applyEvent(PlayState& play, const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Key) return applyKey(play, event.code, event.action);
  applyMouseButton(play, event.code, event.action, event.point);
  return true;
}
