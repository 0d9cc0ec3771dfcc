/*
 * Follows each finger from touch down to lift or cancel and turns it into controls held by the
 * single touch device. What a finger does is settled when it comes down and kept in its record,
 * which later calls find by id; an id not in the list is ignored. Since all fingers share one
 * device bit, the finger list has to tell whether a walk or jump is still held by another finger.
 */
#include "devices/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

bool holdsControl(TouchTarget target, Control& control) {
  switch (target) {
    case TouchTarget::WalkLeft:
      control = Control::WalkLeft;
      return true;
    case TouchTarget::WalkRight:
      control = Control::WalkRight;
      return true;
    case TouchTarget::Jump:
      control = Control::Jump;
      return true;
    default:
      return false;
  }
}

std::vector<Finger>::iterator fingerOf(TouchTracker& touch, int64_t id) {
  return std::find_if(touch.fingers.begin(), touch.fingers.end(),
                      [id](const Finger& f) { return f.id == id; });
}

// The control a finger holds goes only when no other finger holds it too.
void letGoOf(TouchTracker& touch, HeldControls& held, const Finger& finger, std::vector<InputEvent>& out) {
  Control control{};
  if (!holdsControl(finger.on, control)) return;
  // The finger itself is left out by id, because touchMove calls this while it is still in the
  // list. With two fingers on Jump, lifting one sends nothing and lifting the second sends the
  // release.
  const bool another = std::any_of(touch.fingers.begin(), touch.fingers.end(),
                                   [&](const Finger& f) { return f.id != finger.id && f.on == finger.on; });
  if (!another) letGoControl(held, TouchDevice, control, Vec2{}, out);
}

void take(HeldControls& held, TouchTarget target, std::vector<InputEvent>& out) {
  Control control{};
  if (holdsControl(target, control)) takeControl(held, TouchDevice, control, Vec2{}, out);
}

}  // namespace

void touchStart(TouchTracker& touch, HeldControls& held, int64_t id, TouchTarget target, double x, double y,
                Vec2 point, std::vector<InputEvent>& out) {
  // An id already being followed is refused too, so one finger never has two records.
  if (touch.fingers.size() >= MaxFingers || fingerOf(touch, id) != touch.fingers.end()) return;
  Finger finger{id, target, x, y, point, false};
  if (target == TouchTarget::SnowSpell) {
    // Each touch flips the switch, and casting does not flip it back. The finger then counts as
    // Other, so sliding off does nothing.
    touch.snowArmed = !touch.snowArmed;
    finger.on = TouchTarget::Other;
  } else if (target == TouchTarget::World) {
    if (touch.snowArmed) {
      takeControl(held, TouchDevice, Control::Snow, point, out);
      finger.snow = true;
      // As Other the finger neither counts as a drag nor takes a control when it slides; the snow
      // flag alone tells touchEnd and touchCancel what to let go.
      finger.on = TouchTarget::Other;
    } else if (touchDragging(touch)) {
      finger.on = TouchTarget::Other;  // one drag at a time
    } else {
      takeControl(held, TouchDevice, Control::Wind, point, out);
    }
  } else {
    take(held, target, out);
  }
  touch.fingers.push_back(finger);
}

void touchMove(TouchTracker& touch, HeldControls& held, int64_t id, TouchTarget target,
               std::vector<InputEvent>& out) {
  const auto it = fingerOf(touch, id);
  if (it == touch.fingers.end()) return;
  Control control{};
  // Only a walk or the jump takes a control finger over: the world and the
  // gaps are where a thumb passes between them, or where its control was
  // before it moved, and the switch and the menu are never held.
  if (!holdsControl(it->on, control) || !holdsControl(target, control) || it->on == target) return;
  // Letting go reads the old target through the reference, so it must come before the change.
  // Sliding from WalkLeft to WalkRight thus sends the left release before the right press.
  letGoOf(touch, held, *it, out);
  it->on = target;
  take(held, it->on, out);
}

void touchEnd(TouchTracker& touch, HeldControls& held, int64_t id, double x, double y, Vec2 point,
              std::vector<InputEvent>& out) {
  const auto it = fingerOf(touch, id);
  if (it == touch.fingers.end()) return;
  // Copied because erasing invalidates the iterator, and the record is still needed below.
  const Finger finger = *it;
  touch.fingers.erase(it);
  if (finger.snow) {
    letGoControl(held, TouchDevice, Control::Snow, finger.startPoint, out);
  } else if (finger.on == TouchTarget::World) {
    // The distance is in CSS pixels and the limit counts as a tap: a lift 6 across and 8 down is
    // exactly 10 away and releases at the start point.
    const bool tap = std::hypot(x - finger.startX, y - finger.startY) <= TapSlopCssPixels;
    letGoControl(held, TouchDevice, Control::Wind, tap ? finger.startPoint : point, out);
  } else {
    letGoOf(touch, held, finger, out);
  }
}

void touchCancel(TouchTracker& touch, HeldControls& held, int64_t id, std::vector<InputEvent>& out) {
  const auto it = fingerOf(touch, id);
  if (it == touch.fingers.end()) return;
  const Finger finger = *it;
  if (finger.snow || finger.on == TouchTarget::World) {
    // Only this finger holds the touch's drag or snow press.
    touch.fingers.erase(it);
    cutOffControl(held, TouchDevice, finger.snow ? Control::Snow : Control::Wind, out);
    return;
  }
  touch.fingers.erase(it);
  letGoOf(touch, held, finger, out);
}

void cancelAllTouches(TouchTracker& touch, HeldControls& held, std::vector<InputEvent>& out) {
  // Only the fingers go; snowArmed stays as it was. A late move or lift of one of them finds no
  // record and does nothing.
  touch.fingers.clear();
  dropDevices(held, TouchDevice, out);
}

bool touchDragging(const TouchTracker& touch) {
  return std::any_of(touch.fingers.begin(), touch.fingers.end(),
                     [](const Finger& f) { return f.on == TouchTarget::World; });
}
