#include "shows/TouchLayout.h"

#include <algorithm>
#include <cmath>

#include "atlas/Atlas.h"
#include "queue/SpriteQueue.h"
#include "world/Sprites.h"

namespace {

// The world's rectangle on the page in CSS pixels, rounded to whole pixels
// as the renderer's clip rounds it.
ScreenRect worldRect(double width, double height) {
  const auto w = static_cast<int32_t>(std::lround(width));
  const auto h = static_cast<int32_t>(std::lround(height));
  const WorldBox box = worldBoxFor(viewFor(w, h), w, h);
  return ScreenRect{static_cast<double>(box.x), static_cast<double>(h - box.y - box.height),
                    static_cast<double>(box.x + box.width), static_cast<double>(h - box.y)};
}

// The screen rows the wizard covers as the level starts, with a gap either
// side: its figure from its feet up.
ScreenRect wizardRows(const ScreenRect& world, Vec2 start) {
  const double cell = (world.right - world.left) / static_cast<double>(WorldWidth);
  const double figure = static_cast<double>(spriteRects[WizardSprite].h);
  const double feet = world.bottom - static_cast<double>(start.y) * cell;
  return ScreenRect{world.left, feet - (figure * cell) - ControlGapCssPixels, world.right,
                    feet + ControlGapCssPixels};
}

double sideFor(double room) { return std::min(ControlCssPixels, room - 2.0 * ControlGapCssPixels); }

// A row of controls whose top is `top` would cover rows [top, top + side]:
// moved off the wizard's rows towards `downwards`' side when it overlaps
// them, and kept on the screen.
double clearOfWizard(double top, double side, const ScreenRect& wizard, bool downwards, double height) {
  if (top < wizard.bottom && top + side > wizard.top) top = downwards ? wizard.bottom : wizard.top - side;
  return std::clamp(top, ControlGapCssPixels, std::max(height - side - ControlGapCssPixels, 0.0));
}

void put(TouchLayout& layout, TouchTarget control, double x, double y, double side) {
  layout.boxes[static_cast<size_t>(control)] = ControlBox{x, y, side};
}

}  // namespace

TouchLayout touchLayout(double width, double height, Vec2 start) {
  TouchLayout layout;
  const ScreenRect world = worldRect(width, height);
  const double g = ControlGapCssPixels;
  const double besideRoom = world.left;
  const double belowRoom = height - world.bottom;

  if (sideFor(besideRoom) >= SmallestControlCssPixels) {
    // A band each side: the left thumb walks, the right one jumps.
    const double s = sideFor(besideRoom);
    const double leftX = (besideRoom - s) / 2.0;
    const double rightX = world.right + (width - world.right - s) / 2.0;
    const double low = height - g - s;
    put(layout, TouchTarget::WalkLeft, leftX, low, s);
    put(layout, TouchTarget::WalkRight, leftX, low - g - s, s);
    put(layout, TouchTarget::Jump, rightX, low, s);
    put(layout, TouchTarget::SnowSpell, rightX, low - g - s, s);
    put(layout, TouchTarget::Menu, rightX, g, s);
    return layout;
  }

  // Bands above and below, or no band that holds a thumb's control: then
  // over the world, a fifth of the screen's height at most, clear of the
  // wizard's rows.
  layout.overWorld = sideFor(belowRoom) < SmallestControlCssPixels;
  const double s = layout.overWorld ? std::clamp(height / 5.0, SmallestControlCssPixels, ControlCssPixels)
                                    : sideFor(belowRoom);
  double low = height - g - s;
  double high = g;
  if (layout.overWorld) {
    const ScreenRect wizard = wizardRows(world, start);
    low = clearOfWizard(low, s, wizard, false, height);
    high = clearOfWizard(high, s, wizard, true, height);
  }
  put(layout, TouchTarget::WalkLeft, g, low, s);
  put(layout, TouchTarget::WalkRight, g + s + g, low, s);
  put(layout, TouchTarget::Jump, width - g - s, low, s);
  put(layout, TouchTarget::SnowSpell, width - 2.0 * (g + s), low, s);
  put(layout, TouchTarget::Menu, width - g - s, high, s);
  return layout;
}
