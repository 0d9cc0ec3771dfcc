// One loaded level: the 250 x 140 cell grid and the four lists beside it. The
// game owns exactly one at a time and replaces it as a whole on every level
// change; the new world is built before the old one goes. A world knows
// nothing of levels: the level code fills an empty one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "entities/Entity.h"
#include "world/Grid.h"

// One static sprite drawn every frame: terrain, doors and text alike.
struct Decoration {
  int32_t x;  // world position of the lower-left corner, in cells
  int32_t y;
  int32_t sprite;  // sprite index 0..43
};

// A falling snow particle; it counts as being in the cell holding its centre.
struct Snowflake {
  Vec2 position;  // cells
  Vec2 velocity;  // cells/s
};

// A wind source: fixed in place, pushing flakes along its decaying velocity.
struct Gust {
  Vec2 position;  // cells
  Vec2 velocity;  // cells/s
};

struct World {
  // Column-major: cell (x, y) is element x * WorldHeight + y.
  CellType cells[WorldWidth * WorldHeight]{};
  std::vector<Decoration> decorations;  // drawn in list order
  std::vector<Snowflake> snowflakes;
  std::vector<Gust> gusts;
  std::vector<OwnedEntity> entities;  // snowmen and black mages; not the player
  Vec2 startPosition{};
  bool goalReached = false;
  bool hideStatusBar = false;  // no health bar on this level

  // An empty world: every cell Empty, no content; the level code fills it.
  World() = default;
  // A world is copied only on purpose, by the snapshot of a game: every
  // field, the entities each as its kind. The copy is explicit, so that no
  // call passes a world by value by mistake; an assignment keeps the lists'
  // storage where it is large enough.
  explicit World(const World&) = default;
  World& operator=(const World&) = default;

  CellType& cell(int32_t x, int32_t y) { return cells[x * WorldHeight + y]; }
  CellType cell(int32_t x, int32_t y) const { return cells[x * WorldHeight + y]; }

  // One simulation step of 1/60 s: entities, then snowflakes, then gusts.
  void update(const Vec2& playerPosition);
};
