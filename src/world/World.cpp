#include "world/World.h"

#include <algorithm>

#include "app/Clock.h"
#include "assets/Atlas.h"
#include "levels/Levels.h"
#include "render/SpriteQueue.h"

World::World(int32_t levelIndex) { buildLevel(*this, levelIndex); }

int32_t glitterStep(int64_t clockMillis) {
  // The clock is taken as a 32-bit signed count, as the pattern always was.
  const int32_t c = static_cast<int32_t>(static_cast<uint32_t>(clockMillis));
  return static_cast<int32_t>(static_cast<float>(c) * -0.01f);
}

int32_t glitterOffsetAtStep(int32_t x, int32_t y, int32_t step) {
  // Two's-complement arithmetic, done unsigned so that it cannot overflow.
  const uint32_t h =
      (static_cast<uint32_t>(x) - static_cast<uint32_t>(step)) ^ static_cast<uint32_t>(y) ^ 0x39F58A53u;
  // Once the 32-bit clock has wrapped (after about 25 days) h can be
  // negative; the non-negative remainder keeps the offset within 0..2, so a
  // snow pixel never turns into the wizard or the door.
  const int32_t r = static_cast<int32_t>(h) % 3;
  return r < 0 ? r + 3 : r;
}

void World::draw(SpriteQueue& renderer) const { draw(renderer, processClockMillis()); }

void World::draw(SpriteQueue& renderer, int64_t clockMillis) const {
  // One frame shows one glitter pattern, so the clock is read once.
  const int32_t step = glitterStep(clockMillis);
  // A level queues thousands of sprites a frame. The view and the sprite
  // table are read once here rather than per sprite, and room is made up
  // front (growing as a vector grows, so steady frames allocate nothing);
  // every vertex is made by spriteVertex, as addSprite makes it.
  std::vector<SpriteVertex>& out = renderer.vertices;
  const size_t needed = out.size() + decorations.size() + snowflakes.size() + entities.size();
  if (out.capacity() < needed) out.reserve(std::max(needed, out.capacity() * 2));
  const Vec2 scale = renderer.scale;
  const Vec2 offset = renderer.offset;
  const SpriteRecord* const records = renderer.sprites.get();
  const auto add = [&](int32_t sprite, float x, float y) {
    out.push_back(spriteVertex(records[sprite], scale, offset, x, y));
  };
  for (const Decoration& d : decorations) {
    const int32_t sprite =
        d.sprite == SnowSprite ? SnowSprite + glitterOffsetAtStep(d.x, d.y, step) : d.sprite;
    add(sprite, static_cast<float>(d.x), static_cast<float>(d.y));
  }
  for (const Snowflake& f : snowflakes) add(GroundSprite, f.position.x, f.position.y);
  for (const auto& e : entities) {
    if (!e->dead) add(e->currentSprite(), e->position.x, e->position.y);
  }
}
