// A black mage hovers to the nearest ground and, standing there, blows gusts
// at the player and now and then conjures a snow cell near it.
#pragma once

#include "entities/Entity.h"

struct BlackMage : Entity {
  explicit BlackMage(Vec2 position);
  void update(World& world, const Vec2& playerPosition) override;
};
