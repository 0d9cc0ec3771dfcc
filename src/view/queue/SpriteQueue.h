// What a frame's sprites are, for both renderers: the per-sprite records,
// the vertices the view places and the list of sprites queued this frame.
// It is plain arithmetic with no graphics context, so the drawing of a game
// queues here and tests read back exactly what a frame would draw.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "atlas/Atlas.h"
#include "screen/ScreenView.h"
#include "world/Grid.h"

// What every vertex of one sprite carries, computed once at start: the size
// in normalised-device units and the texture corners of the quad.
struct SpriteRecord {
  Vec2 size;
  Vec2 texLB;  // texture coordinate at the quad's lower-left corner
  Vec2 texRT;  // texture coordinate at the quad's upper-right corner
};

// One queued sprite as the vertex buffer holds it: 32 bytes, no gaps.
struct SpriteVertex {
  Vec2 position;  // normalised-device position of the lower-left corner
  SpriteRecord record;
};
static_assert(sizeof(SpriteVertex) == 32, "the vertex layout is fixed at 32 bytes");

// The vertex buffer holds this many sprites; one frame never draws more.
inline constexpr int32_t MaxQueuedSprites = 100000;

// The vertex of a sprite with `record` whose lower-left corner is at world
// position (x, y), under the view's scale and offset.
inline SpriteVertex spriteVertex(const SpriteRecord& record, Vec2 scale, Vec2 offset, float x, float y) {
  return SpriteVertex{Vec2{scale.x * x + offset.x, scale.y * y + offset.y}, record};
}

// One sprite to queue: its index and the world position of its lower-left
// corner in cells.
struct SpritePlacement {
  int32_t sprite;
  Vec2 position;
};

// The pixels the renderers draw the world on, from the window's lower-left
// corner as a scissor box takes them: those whose centres lie on the grid,
// as the rasteriser counts a sprite's pixels.
struct WorldBox {
  int32_t x, y;
  int32_t width, height;
};
WorldBox worldBoxFor(const SpriteView& view, int32_t width, int32_t height);

SpriteRecord spriteRecordFor(const SpriteRect& rect, Vec2 scale, int32_t atlasWidth, int32_t atlasHeight);

// The queue a renderer holds and draws: set the view, build the sprite table,
// then queue sprites every frame.
struct SpriteQueue {
  std::unique_ptr<SpriteRecord[]> sprites;  // one record per sprite index
  int32_t spriteCount = 0;
  float aspect = 0.0f;
  Vec2 scale{};
  Vec2 offset{};
  WorldBox box{};                      // the pixels of the world's rectangle; only they are drawn
  std::vector<SpriteVertex> vertices;  // queued since the last flush, in queue order

  void setView(int32_t width, int32_t height);

  // Turns the rectangle table into sprite records with the current scale and
  // releases the table. Call after setView.
  void buildSpriteTable(std::unique_ptr<SpriteRect[]> rects, int32_t count, int32_t atlasWidth,
                        int32_t atlasHeight);

  // Makes room for the busiest frame at once, so that a steady frame
  // allocates nothing: the queue keeps its storage between frames.
  void reserveLargestFrame();

  // Queues sprite `index` (0 to SpriteCount - 1) with its lower-left corner
  // at a world position in cells.
  void addSprite(int32_t index, const Vec2& position) {
    vertices.push_back(spriteVertex(sprites[index], scale, offset, position.x, position.y));
  }

  // Queues `count` sprites at once, the i-th as `placeAt(i)` places it (a
  // SpritePlacement), each vertex made exactly as addSprite makes it. A level
  // queues thousands of sprites a frame: here the view and the table are
  // read once, and room is made once, growing as a vector grows, so that
  // steady frames allocate nothing.
  template <typename PlaceAt>
  void addSprites(size_t count, PlaceAt&& placeAt) {
    const size_t needed = vertices.size() + count;
    if (vertices.capacity() < needed) vertices.reserve(std::max(needed, vertices.capacity() * 2));
    const Vec2 s = scale;
    const Vec2 o = offset;
    const SpriteRecord* const records = sprites.get();
    for (size_t i = 0; i < count; ++i) {
      const SpritePlacement p = placeAt(i);
      vertices.push_back(spriteVertex(records[p.sprite], s, o, p.position.x, p.position.y));
    }
  }
};
