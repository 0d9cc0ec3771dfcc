// Fingers on a touch screen as a device of the stream. A finger that comes
// down on one of the on-screen controls (walk left, walk right, jump) holds
// a control until it lifts: sliding onto another of them it holds that one
// instead, and sliding over the world, a gap between controls, the snow
// spell's switch or the menu it keeps the one it held last. So a thumb
// rocked from one walk to the other turns the wizard without a stop in the
// gap, and a control that moves away under a resting thumb (the controls
// keep off the wizard's rows, which change with the level) keeps walking.
// Such a finger never casts. The switch and the menu answer only a finger
// that comes down on them. A finger that comes down on the world, when no
// other finger drags, is the wind
// drag from where it came down to where it lifts, as the mouse's; one that
// lifts within a small slop of where it came down is a tap, the random gust
// of a click, released at its press point so that a finger's jitter is not
// taken for a weak gust. With the snow spell armed (its own control, a
// switch) a finger on the world casts the snow spell at its point instead.
#pragma once

#include <cstdint>
#include <vector>

#include "stream/HeldControls.h"

// What a finger came down on, or is on now: one of the touch controls a
// page lays out, numbered as the page's script numbers them (the Menu holds
// nothing here: the page answers it itself), the world, or nothing.
enum class TouchTarget : int32_t { WalkLeft, WalkRight, Jump, SnowSpell, Menu, World, Other };
inline constexpr int32_t TouchControlCount = 5;  // WalkLeft to Menu

// A finger that lifts no further than this from where it came down is a
// tap: a finger's jitter, not a drag.
inline constexpr double TapSlopCssPixels = 10.0;
// The fingers followed at once; more are let be (a hand flat on the glass).
inline constexpr size_t MaxFingers = 10;

struct Finger {
  int64_t id = 0;                       // the browser's identifier of the touch
  TouchTarget on = TouchTarget::Other;  // the control it holds, World for the drag, Other for nothing
  double startX = 0.0, startY = 0.0;    // where it came down, in CSS pixels
  Vec2 startPoint{};                    // and there in the world
  bool snow = false;                    // it cast the snow spell when it came down
};

struct TouchTracker {
  std::vector<Finger> fingers;  // the fingers down now, MaxFingers at most
  bool snowArmed = false;       // a finger on the world casts snow, not wind
};

// A finger came down on `target` at (x, y) CSS pixels, over world point
// `point`.
void touchStart(TouchTracker& touch, HeldControls& held, int64_t id, TouchTarget target, double x, double y,
                Vec2 point, std::vector<InputEvent>& out);

// A finger moved; `target` is what is under it now. A finger holding a
// control takes a walk or the jump it reaches and keeps its control over
// anything else; a drag goes wherever the finger goes.
void touchMove(TouchTracker& touch, HeldControls& held, int64_t id, TouchTarget target,
               std::vector<InputEvent>& out);

// A finger lifted at (x, y) CSS pixels over world point `point`.
void touchEnd(TouchTracker& touch, HeldControls& held, int64_t id, double x, double y, Vec2 point,
              std::vector<InputEvent>& out);

// The browser took a finger away (touchcancel): it lets go of what it held,
// and a drag it made is let go without its release, so that nothing is cast.
void touchCancel(TouchTracker& touch, HeldControls& held, int64_t id, std::vector<InputEvent>& out);

// Every finger taken away at once (the page hidden, the game paused).
void cancelAllTouches(TouchTracker& touch, HeldControls& held, std::vector<InputEvent>& out);

bool touchDragging(const TouchTracker& touch);
