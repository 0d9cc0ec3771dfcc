#include "entities/BlackMage.h"

#include "entities/Physics.h"
#include "math/Trigonometry.h"
#include "random/Random.h"
#include "world/Spells.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace {

constexpr float PhasePerFrame = 0.05f;  // animation frames
constexpr float AnimSpeed = 0.005f;     // animation frames per frame, per cell/s of walking speed

// Its collision box: from 1 column in, 7 cells wide and 10 high.
constexpr Vec2 BoxOffset{1.0f, 0.0f};    // cells from its position
constexpr IVec2 BoxSize{7, 10};          // cells
constexpr float DriftSpeed = 4.0f;       // cells/s at most, each axis, while hovering
constexpr float HeadingSpeed = 20.0f;    // cells/s toward the nearest supported column
constexpr int32_t SearchColumns = 70;    // columns looked at on each side, the own one included
constexpr float GustChance = 0.2f;       // per standing frame
constexpr float SnowCellChance = 0.21f;  // per standing frame, less the gust chance

// A drift is drawn from -DriftSpeed to +DriftSpeed on each axis.
constexpr float DriftRange = DriftSpeed * 2.0f;  // cells/s

// A gust blows at the player with a strength of 1 to 11 from 6 strengths
// away: 6 to 66 cells on the far side.
constexpr float GustStrengthMin = 1.0f;     // cells/s of push
constexpr float GustStrengthRange = 10.0f;  // cells/s added at most
constexpr float GustLeadFactor = 6.0f;      // strengths between the gust and its aim
// It aims at the middle of the player's figure rather than at the corner its
// position names: the box starts 4 columns in, and its middle is about 6
// rows up.
constexpr Vec2 GustAim{4.0f, 6.0f};  // cells from the player's position

constexpr float SnowCellReach = 15.0f;  // cells from the player, at most

}  // namespace

BlackMage::BlackMage(Vec2 position) : Entity(position, BoxOffset, BoxSize, AnimSpeed, BlackMageSprite) {
  kind = EntityKind::BlackMage;
}

void BlackMage::update(World& world, const Vec2& playerPosition) {
  clearBody(*this, world);
  walkVelocity = Vec2{0.0f, 0.0f};
  animPhase = animPhase + PhasePerFrame;

  const int32_t cx = centreColumn();
  const int32_t footRow = Entity::footRow();
  if (!hasSupport(world, cx, footRow)) {
    // Hover: cancel the gravity the step is about to add, drift a little and
    // head for the nearest column with ground, the right one on a tie.
    velocity.y = -acceleration.y / StepsPerSecond;
    const float r1 = randomFloat();
    const float r2 = randomFloat();
    walkVelocity = Vec2{r2 * DriftRange - DriftSpeed, r1 * DriftRange - DriftSpeed};
    for (int32_t k = 0; k < SearchColumns; ++k) {
      if (hasSupport(world, cx + k, footRow)) {
        walkVelocity.x = HeadingSpeed;
        break;
      }
      if (hasSupport(world, cx - k, footRow)) {
        walkVelocity.x = -HeadingSpeed;
        break;
      }
    }
  }

  physicsStep(*this, world);
  if (!dead) stampBody(*this, world);

  // Standing (the velocity move was blocked): attack, also in the frame of death.
  if (!onGround) return;
  const float r3 = randomFloat();
  const float r4 = randomFloat();
  const float angle = turnAngle(r4);
  const float s = sine(angle);
  const float c = cosine(angle);
  if (r3 < GustChance) {
    // A gust on the far side, blowing at the player.
    const float strength = randomFloat() * GustStrengthRange + GustStrengthMin;
    const Vec2 dir{s * strength, c * strength};
    const Vec2 at{playerPosition.x - dir.x * GustLeadFactor + GustAim.x,
                  playerPosition.y - dir.y * GustLeadFactor + GustAim.y};
    castWind(world, at, dir);
  } else if (r3 < SnowCellChance) {
    // A snow cell near the player, only into an Empty cell.
    const float distance = randomFloat() * SnowCellReach;
    const float qx = playerPosition.x + s * distance;
    const float qy = playerPosition.y + c * distance;
    if (qx > -1.0f && qx < static_cast<float>(WorldWidth) && qy > -1.0f &&
        qy < static_cast<float>(WorldHeight)) {
      const IVec2 cell{static_cast<int32_t>(qx), static_cast<int32_t>(qy)};  // toward zero
      if (insideGrid(cell.x, cell.y) && world.cell(cell.x, cell.y) == CellType::Empty) {
        world.cell(cell.x, cell.y) = CellType::Snow;
        world.decorations.push_back({cell.x, cell.y, SnowSprite});
      }
    }
  }
}
