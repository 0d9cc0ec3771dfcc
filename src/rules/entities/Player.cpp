#include "entities/Player.h"

#include "world/Sprites.h"

namespace {

constexpr float AnimSpeed = 0.005f;  // animation frames per frame, per cell/s of walking speed

}  // namespace

Entity newPlayer() {
  return Entity(Vec2{0.0f, 0.0f}, PlayerBoxOffset, PlayerBoxSize, AnimSpeed, WizardSprite);
}
