// Where a point of the screen is in the world: the window's (or the drawing
// buffer's) size in pixels and the view the renderer draws with at that
// moment, so that a cursor, a finger or the pad's cursor picks the cell the
// player sees under it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "queue/SpriteQueue.h"
#include "world/Grid.h"

struct ScreenView {
  int32_t width = 0;  // pixels
  int32_t height = 0;
  Vec2 scale{};   // the renderer's view: normalised-device units per cell
  Vec2 offset{};  // normalised-device position of world point (0, 0)
};

// A screen with no size has no world points: the view's arithmetic divides
// by the size.
inline bool hasSize(const ScreenView& view) { return view.width > 0 && view.height > 0; }

// The part of the screen the world is drawn on, in pixels from the top-left
// corner: the whole screen but the bands beside or above and below the grid.
struct ScreenBox {
  double left, top, right, bottom;
};
inline ScreenBox worldOnScreen(const ScreenView& view) {
  const auto across = [](float ndc, int32_t pixels) {
    return (static_cast<double>(ndc) + 1.0) * 0.5 * static_cast<double>(pixels);
  };
  const double w = static_cast<double>(view.width);
  const double h = static_cast<double>(view.height);
  const double left = across(view.offset.x, view.width);
  const double right = across(view.offset.x + view.scale.x * static_cast<float>(WorldWidth), view.width);
  const double bottom = h - across(view.offset.y, view.height);
  const double top = h - across(view.offset.y + view.scale.y * static_cast<float>(WorldHeight), view.height);
  return ScreenBox{std::max(left, 0.0), std::max(top, 0.0), std::min(right, w - 1.0),
                   std::min(bottom, h - 1.0)};
}

// The world point under the screen point (x, y), in pixels from the
// top-left corner.
inline Vec2 worldPointAt(const ScreenView& view, double x, double y) {
  return screenToWorld(x, y, view.width, view.height, view.scale, view.offset);
}
