// Small fixtures shared by the tests: empty worlds, painting cells, and a
// sprite queue whose vertices tell which sprite went where.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/SpriteQueue.h"
#include "world/World.h"

inline std::unique_ptr<World> emptyWorld() { return std::make_unique<World>(); }

// Sets every cell of columns x0..x1 and rows y0..y1 (both ends included).
inline void fillCells(World& world, int32_t x0, int32_t y0, int32_t x1, int32_t y1, CellType type) {
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y) world.cell(x, y) = type;
}

inline int32_t countCells(const World& world, CellType type) {
  int32_t n = 0;
  for (CellType c : world.cells) n += c == type ? 1 : 0;
  return n;
}

struct QueuedSprite {
  int32_t sprite;
  Vec2 position;  // world cells
};

// A queue with the identity view (one normalised-device unit per cell, origin
// at world (0, 0)) whose records carry their own sprite index in `size`.
inline SpriteQueue recordingQueue() {
  SpriteQueue queue;
  queue.scale = Vec2{1.0f, 1.0f};
  queue.offset = Vec2{0.0f, 0.0f};
  queue.sprites = std::make_unique<SpriteRecord[]>(44);
  for (int32_t i = 0; i < 44; ++i) {
    queue.sprites[i].size = Vec2{static_cast<float>(i), static_cast<float>(i)};
  }
  queue.spriteCount = 44;
  return queue;
}

inline std::vector<QueuedSprite> queuedSprites(const SpriteQueue& queue) {
  std::vector<QueuedSprite> out;
  for (const SpriteVertex& v : queue.vertices) {
    out.push_back({static_cast<int32_t>(v.record.size.x), v.position});
  }
  return out;
}
