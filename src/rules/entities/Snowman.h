// A snowman walks toward the player, jumps now and then, stops before gaps it
// cannot span and is solid: its body is Occupied between its updates.
#pragma once

#include "entities/Entity.h"

struct Snowman : Entity {
  explicit Snowman(Vec2 position);
  void update(World& world, const Vec2& playerPosition) override;
};
