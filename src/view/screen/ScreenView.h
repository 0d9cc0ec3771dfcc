// How the world's grid lies on a screen: the view the renderers draw with,
// where that puts the world's rectangle in the screen's pixels, and the
// world point under a point of the screen, so that a cursor, a finger or the
// pad's cursor picks the cell the player sees under it. Plain arithmetic: no
// graphics context, so the controls and the page's logic share it with the
// renderers without linking one.
#pragma once

#include <cstdint>

#include "world/Grid.h"

// How the world grid maps onto a window of a given size.
struct SpriteView {
  float aspect;  // window width / height
  Vec2 scale;    // normalised-device units per cell
  Vec2 offset;   // normalised-device position of world point (0, 0)
};

// Square cells and the whole grid on every window: one at least as wide as
// 250 : 140 shows the grid filling the height, centred horizontally; a
// narrower one shows it filling the width, centred vertically.
SpriteView viewFor(int32_t width, int32_t height);

// A screen (a window, or a page's drawing buffer) and the view drawn on it
// at this moment.
struct ScreenView {
  int32_t width = 0;  // pixels
  int32_t height = 0;
  Vec2 scale{};   // the renderer's view: normalised-device units per cell
  Vec2 offset{};  // normalised-device position of world point (0, 0)
};

// A screen with no size has no world points: the view's arithmetic divides
// by the size.
inline bool hasSize(const ScreenView& view) { return view.width > 0 && view.height > 0; }

// The world's rectangle on a screen, in pixels from its lower-left corner
// as OpenGL counts them: exactly where the view puts the grid's edges,
// neither rounded nor kept to the screen. Whoever needs whole pixels or the
// screen's own bounds rounds or clamps it itself, so that the renderer's
// clip, the pad's cursor and the touch controls agree on one placement.
struct WorldEdges {
  double left, right, bottom, top;
};
WorldEdges worldOnScreen(const ScreenView& view);

// A rectangle in pixels from the screen's top-left corner, the way cursors,
// fingers and a page's elements are placed.
struct ScreenRect {
  double left, top, right, bottom;
};

// The world point under a cursor at (cx, cy) screen pixels from the window's
// top-left corner, for a window of w x h pixels and the view's scale and
// offset: the exact inverse of how sprites are placed.
Vec2 screenToWorld(double cx, double cy, int32_t w, int32_t h, Vec2 scale, Vec2 offset);

inline Vec2 worldPointAt(const ScreenView& view, double x, double y) {
  return screenToWorld(x, y, view.width, view.height, view.scale, view.offset);
}
