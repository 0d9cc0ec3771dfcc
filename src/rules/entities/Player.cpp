#include "entities/Player.h"

#include "world/Sprites.h"

namespace {

constexpr float AnimSpeed = 0.005f;  // animation frames per (cell/s) of walking, per step

}  // namespace

Entity newPlayer() {
  return Entity(Vec2{0.0f, 0.0f}, PlayerBoxOffset, PlayerBoxSize, AnimSpeed, WizardSprite);
}
