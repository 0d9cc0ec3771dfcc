/*
 * Spreads distances outward from all Goal cells at once with Dijkstra's algorithm, so that later
 * questions about a cell or the nearest Snow are plain lookups in the finished field. Cells are
 * indexed x * WorldHeight + y throughout.
 */
#include "GoalField.h"

#include <functional>
#include <queue>
#include <utility>

namespace {

constexpr float DiagonalStep = 1.4142135f;  // cells: the length of a diagonal step

}  // namespace

GoalField goalField(const World& world) {
  GoalField field;
  field.cells.assign(static_cast<size_t>(WorldWidth) * WorldHeight, Unreachable);
  using Entry = std::pair<float, int32_t>;  // distance, cell index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  for (int32_t x = 0; x < WorldWidth; ++x) {
    for (int32_t y = 0; y < WorldHeight; ++y) {
      if (world.cell(x, y) != CellType::Goal) continue;
      field.cells[static_cast<size_t>(x * WorldHeight + y)] = 0.0f;
      open.push({0.0f, x * WorldHeight + y});
    }
  }
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    // A cell is pushed again whenever a shorter way to it turns up, and its older entries stay in
    // the queue; they are passed over here.
    if (d > field.cells[static_cast<size_t>(i)]) continue;
    const int32_t x = i / WorldHeight;
    const int32_t y = i % WorldHeight;
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        const int32_t nx = x + dx;
        const int32_t ny = y + dy;
        // Only the cell stepped into is tested, so a diagonal step may pass between two Ground
        // cells that touch at a corner.
        if ((dx == 0 && dy == 0) || !insideGrid(nx, ny) || world.cell(nx, ny) == CellType::Ground) continue;
        const float next = d + (dx != 0 && dy != 0 ? DiagonalStep : 1.0f);
        float& there = field.cells[static_cast<size_t>(nx * WorldHeight + ny)];
        if (next < there) {
          there = next;
          open.push({next, nx * WorldHeight + ny});
        }
      }
    }
  }
  return field;
}

float fieldAt(const GoalField& field, int32_t x, int32_t y) {
  if (!insideGrid(x, y)) return Unreachable;
  return field.cells[static_cast<size_t>(x * WorldHeight + y)];
}

bool nearestSnow(const GoalField& field, const World& world, IVec2& cell, float& distance) {
  distance = Unreachable;
  for (int32_t i = 0; i < WorldWidth * WorldHeight; ++i) {
    // The strict comparison keeps the first cell among equals and passes over Unreachable ones.
    // When nothing qualifies, `cell` keeps what the caller put in it.
    if (world.cells[i] != CellType::Snow || !(field.cells[static_cast<size_t>(i)] < distance)) continue;
    distance = field.cells[static_cast<size_t>(i)];
    cell = IVec2{i / WorldHeight, i % WorldHeight};
  }
  return distance < Unreachable;
}
