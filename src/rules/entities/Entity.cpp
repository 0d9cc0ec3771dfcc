#include "entities/Entity.h"

#include "entities/BlackMage.h"
#include "entities/Snowman.h"

Entity::Entity(Vec2 position, Vec2 boxOffset, IVec2 boxSize, float animSpeed, int32_t baseSprite)
    : position(position),
      boxOffset(boxOffset),
      boxSize(boxSize),
      animSpeed(animSpeed),
      baseSprite(baseSprite) {}

void Entity::update(World&, const Vec2&) {}

// The copy constructor of the kind itself, so that a field a kind may gain
// one day is copied too.
std::unique_ptr<Entity> cloneEntity(const Entity& e) {
  switch (e.kind) {
    case EntityKind::Snowman:
      return std::make_unique<Snowman>(static_cast<const Snowman&>(e));
    case EntityKind::BlackMage:
      return std::make_unique<BlackMage>(static_cast<const BlackMage&>(e));
    case EntityKind::Plain:
      break;
  }
  return std::make_unique<Entity>(e);
}

const char* kindName(EntityKind kind) {
  switch (kind) {
    case EntityKind::Snowman:
      return "snowman";
    case EntityKind::BlackMage:
      return "blackmage";
    case EntityKind::Plain:
      break;
  }
  return "entity";
}
