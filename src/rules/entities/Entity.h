// Every moving actor of the game: the player, the snowmen and the black mages.
// One record with one virtual operation; the movement itself is physicsStep.
// The kinds hold no state of their own, so a record names its kind and a copy
// of one is made from that name, without a second virtual operation.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "world/Grid.h"

struct World;

// The speed a jump adds upward, for the player and a snowman alike.
inline constexpr float JumpSpeed = 50.0f;  // cells/s added to velocity.y

// The pull every entity starts with.
inline constexpr float Gravity = -70.0f;  // cells/s^2 along y

// The health an entity starts with, and the player's again each time it is
// placed at a level's start.
inline constexpr float FullHealth = 100.0f;  // points of health

// What an entity is; each kind's constructor sets it.
enum class EntityKind : uint32_t {
  Plain = 0,  // the player, and any entity that only physics moves
  Snowman = 1,
  BlackMage = 2,
};

struct Entity {
  Vec2 acceleration{0.0f, Gravity};  // cells/s^2
  Vec2 walkVelocity{};               // cells/s, steering: keys or behaviour; no gravity, climbs steps
  Vec2 velocity{};                   // cells/s, ballistic: gravity and jumps; zeroed when blocked
  Vec2 position{};                   // cells, lower-left corner of the sprite
  Vec2 boxOffset{};                  // cells, collision box corner relative to position
  IVec2 boxSize{};                   // cells, collision box size
  float animPhase = 0.0f;            // animation frames, kept in [0, 2)
  float animSpeed = 0.0f;            // phase per (cell/s) of walking speed per step
  bool onGround = false;             // the last velocity move was blocked
  bool dead = false;                 // out of play
  float health = FullHealth;         // lost to solid cells pushing into the box
  int32_t baseSprite = 0;            // animation frame 0; frame 1 is the next sprite
  EntityKind kind = EntityKind::Plain;

  Entity() = default;
  Entity(Vec2 position, Vec2 boxOffset, IVec2 boxSize, float animSpeed, int32_t baseSprite);
  virtual ~Entity() = default;

  // One frame of behaviour, called by the world for every live entity. The
  // player is moved by the game instead, so the base does nothing.
  virtual void update(World& world, const Vec2& playerPosition);

  // The sprite this entity shows now: its base frame or the next one.
  int32_t currentSprite() const { return baseSprite + static_cast<int32_t>(animPhase); }

  // The column under the middle of the box and the row of the feet, each
  // truncated toward zero: where the enemies look for ground.
  int32_t centreColumn() const {
    return static_cast<int32_t>(position.x) +
           static_cast<int32_t>(static_cast<float>(boxSize.x) * 0.5f + boxOffset.x);
  }
  int32_t footRow() const { return static_cast<int32_t>(position.y); }
};

// A copy of `e` as the kind it names, its behaviour included. A type made
// from Entity outside these kinds (a test's stand-in) names no kind of its
// own and is copied as a plain Entity.
std::unique_ptr<Entity> cloneEntity(const Entity& e);

// An entity that a world owns: held through its base, and copied with the
// world as the kind it is, so that a world copies as a whole.
class OwnedEntity {
 public:
  // Implicit, so that a level or a test hands its new entity straight to the list.
  template <typename Kind>
  OwnedEntity(std::unique_ptr<Kind> entity) : entity_(std::move(entity)) {}
  OwnedEntity(const OwnedEntity& other) : entity_(cloneEntity(*other.entity_)) {}
  OwnedEntity(OwnedEntity&&) noexcept = default;
  OwnedEntity& operator=(const OwnedEntity& other) {
    entity_ = cloneEntity(*other.entity_);
    return *this;
  }
  OwnedEntity& operator=(OwnedEntity&&) noexcept = default;
  ~OwnedEntity() = default;

  Entity& operator*() const { return *entity_; }
  Entity* operator->() const { return entity_.get(); }
  Entity* get() const { return entity_.get(); }

 private:
  std::unique_ptr<Entity> entity_;
};

// The kind's name as the reports and tests print it: "entity", "snowman" or "blackmage".
const char* kindName(EntityKind kind);
