#include "entities/Entity.h"

Entity::Entity(Vec2 position, Vec2 boxOffset, IVec2 boxSize, float animSpeed, int32_t baseSprite)
    : position(position),
      boxOffset(boxOffset),
      boxSize(boxSize),
      animSpeed(animSpeed),
      baseSprite(baseSprite) {}

void Entity::update(World&, const Vec2&) {}
