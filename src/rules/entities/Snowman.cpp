#include "entities/Snowman.h"

#include <algorithm>
#include <cmath>

#include "entities/Physics.h"
#include "random/Random.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace {

constexpr float ChaseSpeed = 40.0f;    // cells/s
constexpr float JumpChance = 0.02f;    // per frame, with the player at least 2 cells away
constexpr float QuietDistance = 2.0f;  // cells: closer than this the snowman never jumps

// Its collision box: from 4 columns in, 7 cells wide and 12 high.
constexpr Vec2 BoxOffset{4.0f, 0.0f};  // cells from its position
constexpr IVec2 BoxSize{7, 12};        // cells
constexpr float AnimSpeed = 0.002f;    // animation frames per frame, per cell/s of walking speed

// Whether a column among the `reach - 1` columns past `from` in direction
// `dir` (nearest first) has ground somewhere below `footRow`.
bool supportAhead(const World& world, int32_t from, int32_t dir, int32_t reach, int32_t footRow) {
  if (reach < 2) return false;
  const int32_t a = from + dir;
  const int32_t b = from + (reach - 1) * dir;
  return hasSupportIn(world, std::min(a, b), std::max(a, b), footRow);
}

}  // namespace

Snowman::Snowman(Vec2 position) : Entity(position, BoxOffset, BoxSize, AnimSpeed, SnowmanSprite) {
  kind = EntityKind::Snowman;
}

void Snowman::update(World& world, const Vec2& playerPosition) {
  clearBody(*this, world);  // its own body must not block its move

  // Aim from its position (not its box centre), slower when the player is
  // above or below it.
  const Vec2 d{playerPosition.x - position.x, playerPosition.y - position.y};
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  const float m = distance > 1.0f ? distance : 1.0f;
  const float oldX = walkVelocity.x;
  walkVelocity.x = (ChaseSpeed * d.x) / m;

  // How far ahead it looks: 19 columns standing (the + 20 less the column
  // it stands on: about three of its own widths, so it stops short of a
  // gap while it can still turn), more while rising, none falling fast.
  int32_t dir = walkVelocity.x < 0.0f ? -1 : 1;
  const float halfRise = std::clamp(std::floor(velocity.y * 0.5f), -1.0e6f, 1.0e6f);
  const int32_t reach = std::max(static_cast<int32_t>(halfRise) + 20, 1);
  const int32_t cx = centreColumn();
  const int32_t footRow = Entity::footRow();

  if (hasSupport(world, cx, footRow)) {
    // Over ground: walk on only where ground lies within reach ahead.
    if (!supportAhead(world, cx, dir, reach, footRow)) walkVelocity.x = 0.0f;
  } else {
    // In the air: with the player high above, keep last frame's direction.
    if (playerPosition.y > std::fabs(playerPosition.x - position.x) + position.y) dir = oldX < 0.0f ? -1 : 1;
    walkVelocity.x = static_cast<float>(dir) * ChaseSpeed;
    // Head for ground: ahead if there is any within reach, else back.
    if (!supportAhead(world, cx, dir, reach, footRow) && supportAhead(world, cx, -dir, reach, footRow)) {
      walkVelocity.x = static_cast<float>(-dir) * ChaseSpeed;
    }
  }

  if (m >= QuietDistance) {
    const float r = randomFloat();
    if (r < JumpChance && onGround) velocity.y = velocity.y + JumpSpeed;
    if (r < JumpChance) onGround = false;
  }

  physicsStep(*this, world);
  if (!dead) stampBody(*this, world);  // a snowman that died leaves no body
}
