// Where the page's touch controls sit on a screen of a given shape, in CSS
// pixels from the page's top-left corner. They go into the bands the world
// leaves beside it when those are wide enough for a thumb: a phone held
// sideways has one at each side, the walk on the left thumb and the jump,
// the snow spell and the menu on the right; a phone held upright or a 4:3
// tablet has one above and one below, the walk at the lower left, the jump
// and the snow spell at the lower right and the menu at the upper right.
// Where the world fills the screen they lie over it in the same places, but
// never over the rows the wizard stands in as the level starts: the lower
// row of controls moves up past them, the menu down.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "devices/Touch.h"
#include "world/Grid.h"

// A control is a square of this side where there is room, and never smaller
// than the least a thumb hits reliably.
inline constexpr double ControlCssPixels = 72.0;
inline constexpr double SmallestControlCssPixels = 48.0;
// The room kept between a control and the screen's edge, the world's edge
// or the next control.
inline constexpr double ControlGapCssPixels = 6.0;

struct ControlBox {
  double x = 0.0, y = 0.0;  // the top-left corner, CSS pixels
  double side = 0.0;
};

struct TouchLayout {
  std::array<ControlBox, TouchControlCount> boxes{};
  bool overWorld = false;  // no band is wide enough: the controls lie over the world
};

// The controls of a page `width` x `height` CSS pixels whose level starts
// the wizard at `start` (its lower-left corner, in cells).
TouchLayout touchLayout(double width, double height, Vec2 start);

// The world and nothing have no box: asked for one, it throws.
inline const ControlBox& boxOf(const TouchLayout& layout, TouchTarget control) {
  return layout.boxes.at(static_cast<size_t>(control));
}
