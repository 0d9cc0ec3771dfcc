// The grid the game is played on and the units every layer measures it in:
// world positions and velocities (cells, cells/s), cell coordinates, the
// grid's size, the length of a step, and what one grid cell holds.
#pragma once

#include <cstdint>

// A world position in cells or a velocity in cells per second.
struct Vec2 {
  float x;
  float y;
};

// A cell coordinate or a box size in whole cells.
struct IVec2 {
  int32_t x;
  int32_t y;
};

// The grid is 250 columns by 140 rows; one cell is one atlas pixel on screen.
inline constexpr int32_t WorldWidth = 250;
inline constexpr int32_t WorldHeight = 140;

// Every step of the game is 1/60 s of game time, whatever the real time
// taken. A step adds velocity / StepsPerSecond to a position: a division,
// kept as written, since v * (1 / 60) differs from v / 60 in the last bit
// for most floats.
inline constexpr float StepsPerSecond = 60.0f;

inline constexpr float Pi = 3.1415927f;  // as a float

// What one grid cell holds. Entities treat everything but Empty and Goal as
// solid; snowflakes treat Occupied like Empty.
enum class CellType : uint32_t {
  Empty = 0,     // air
  Snow = 1,      // loose snow: grows from frozen flakes, cleared by the snow spell
  Ground = 2,    // permanent terrain
  Goal = 3,      // trigger cells under a goal door; passable
  Occupied = 4,  // under a snowman's or black mage's body during this frame
};

// Whether (x, y) names a cell of the grid.
inline bool insideGrid(int32_t x, int32_t y) { return x >= 0 && x < WorldWidth && y >= 0 && y < WorldHeight; }
