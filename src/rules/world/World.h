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

// The gusts' numbers laid out in rows for the snowflake phase, which reads
// every gust once for every flake: copied from the gusts at the start of the
// phase, so that the reads are four plain rows rather than a list of records.
// Nothing of the game lives here; it is kept between steps only so that
// steady frames allocate nothing.
struct GustRows {
  std::vector<float> values;  // the x row, then the y, x velocity and y velocity rows
};

struct World {
  // Column-major: cell (x, y) is element x * WorldHeight + y.
  CellType cells[WorldWidth * WorldHeight]{};
  std::vector<Decoration> decorations;  // drawn in list order
  std::vector<Snowflake> snowflakes;
  std::vector<Gust> gusts;
  std::vector<std::unique_ptr<Entity>> entities;  // snowmen and black mages; not the player
  Vec2 startPosition{};
  bool goalReached = false;
  bool hideStatusBar = false;  // no health bar on this level
  GustRows gustRows;           // scratch of the snowflake phase; not state

  // An empty world: every cell Empty, no content; the level code fills it.
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  CellType& cell(int32_t x, int32_t y) { return cells[x * WorldHeight + y]; }
  CellType cell(int32_t x, int32_t y) const { return cells[x * WorldHeight + y]; }

  // One simulation step of 1/60 s: entities, then snowflakes, then gusts.
  void update(const Vec2& playerPosition);

  // Internal step of the snowflake phase: freezes flake i into cell c and
  // sends it back to the top; returns true when the flake was removed, in
  // which case the last flake now sits in slot i.
  bool freezeSnowflake(size_t i, IVec2 c);
};
