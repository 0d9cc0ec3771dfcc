// Every device as one stream of the rules' events: whatever the keyboard,
// the mouse, fingers and pads do, alone or together, the stream never holds
// a press without its release or a release without its press, and the game
// it plays walks and jumps as one keyboard holding the same keys would.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devices/Gamepad.h"
#include "devices/KeysAndMouse.h"
#include "devices/Touch.h"
#include "play/Snapshot.h"
#include "screen/ScreenView.h"
#include "stream/HeldControls.h"

namespace {

ScreenView screenOf(int32_t width, int32_t height) {
  const SpriteView v = viewFor(width, height);
  return ScreenView{width, height, v.scale, v.offset};
}

PadState connectedPad() {
  PadState s;
  s.connected = true;
  return s;
}

PadState withAxis(PadState s, PadAxis a, float value) {
  s.axes[static_cast<size_t>(a)] = value;
  return s;
}

PadState withButton(PadState s, PadButton b, bool down = true) {
  s.buttons[static_cast<size_t>(b)] = down;
  return s;
}

std::string describe(const InputEvent& e) {
  const std::string action = e.action == ActionPress     ? "press"
                             : e.action == ActionRelease ? "release"
                                                         : "repeat";
  if (e.kind == InputEvent::Kind::Key) return action + " key " + std::to_string(e.code);
  return action + " button " + std::to_string(e.code);
}

// What the stream says, press by press, of one control.
struct Balance {
  std::array<bool, ControlCount> down{};
  std::string fault;
  void see(const InputEvent& e, int64_t step) {
    Control c{};
    const bool known = e.kind == InputEvent::Kind::Key ? controlOfKey(e.code, c) : controlOfButton(e.code, c);
    if (!known) {
      fault = "step " + std::to_string(step) + ": " + describe(e) + " is no control";
      return;
    }
    bool& d = down[static_cast<size_t>(c)];
    const bool key = e.kind == InputEvent::Kind::Key;
    if (e.action == ActionPress && d && key)
      fault = "step " + std::to_string(step) + ": a second " + describe(e);
    if (e.action == ActionRelease && !d)
      fault = "step " + std::to_string(step) + ": " + describe(e) + " without its press";
    if (e.action == ActionRepeat) fault = "step " + std::to_string(step) + ": a repeat in the stream";
    d = e.action == ActionPress;
  }
};

TEST(Controls, TwoDevicesHoldingOneKeyWalkOnce) {
  HeldControls held;
  std::vector<InputEvent> out;
  PadReader pad = padReader(0);
  const ScreenView view = screenOf(1920, 1080);
  keyboardKey(held, KeyD, ActionPress, out);
  readPad(pad, withAxis(connectedPad(), PadAxis::LeftX, 1.0f), 1.0 / 60.0, view, held, out);
  ASSERT_EQ(out.size(), 1u) << "the stick pushed right while D is held sent a second press";
  keyboardKey(held, KeyD, ActionRepeat, out);
  keyboardKey(held, KeyD, ActionRelease, out);
  EXPECT_EQ(out.size(), 1u) << "letting D go while the stick holds right stopped the walk";
  readPad(pad, connectedPad(), 1.0 / 60.0, view, held, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].action, ActionRelease);
  EXPECT_EQ(out[1].code, KeyD);
  // A release the stream never pressed (a key held as the window opened).
  keyboardKey(held, KeyA, ActionRelease, out);
  EXPECT_EQ(out.size(), 2u) << "a release without its press reached the stream";
  keyboardKey(held, KeyEscape, ActionPress, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].code, KeyEscape) << "Escape is the shell's to end the game with";
}

// The system repeats a key held past its repeat delay. A repeat is neither
// a release nor a press: taken for a release, a held D would stop walking
// after about a second.
TEST(Controls, AKeysRepeatNeitherLetsItGoNorPressesIt) {
  for (const int32_t key : {KeyA, KeyD, KeyW, KeySpace}) {
    Control control{};
    ASSERT_TRUE(controlOfKey(key, control));
    HeldControls held;
    std::vector<InputEvent> out;
    keyboardKey(held, key, ActionRepeat, out);
    EXPECT_TRUE(out.empty()) << "key " << key << ": the repeat of a key the game never saw pressed sent "
                             << describe(out[0]);
    out.clear();
    keyboardKey(held, key, ActionPress, out);
    ASSERT_EQ(out.size(), 1u) << "key " << key << ": its press did not reach the stream";
    for (int repeat = 0; repeat < 3; ++repeat) keyboardKey(held, key, ActionRepeat, out);
    EXPECT_TRUE(isHeld(held, control))
        << "key " << key
        << ": a key's repeat was taken for its release: a held key lets go at the repeat delay";
    EXPECT_EQ(out.size(), 1u) << "key " << key << ": the repeats of a held key reached the stream, the last "
                              << describe(out.back());
    keyboardKey(held, key, ActionRelease, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(describe(out.back()), "release key " + std::to_string(key))
        << "key " << key << ": its release after the repeats did not let it go";
  }
}

TEST(Controls, AStickHasADeadZoneAndHysteresis) {
  const struct {
    float x;
    bool walksRight;
  } steps[] = {{0.1f, false},  {0.45f, false}, {0.55f, true}, {0.4f, true},   {0.31f, true},
               {0.29f, false}, {0.45f, false}, {0.6f, true},  {-0.6f, false}, {-0.2f, false}};
  HeldControls held;
  PadReader pad = padReader(1);
  std::vector<InputEvent> out;
  for (const auto& s : steps) {
    readPad(pad, withAxis(connectedPad(), PadAxis::LeftX, s.x), 1.0 / 60.0, screenOf(800, 600), held, out);
    EXPECT_EQ(isHeld(held, Control::WalkRight), s.walksRight) << "stick at " << s.x;
  }
  Balance b;
  for (size_t i = 0; i < out.size(); ++i) b.see(out[i], static_cast<int64_t>(i));
  EXPECT_EQ(b.fault, "");
  EXPECT_EQ(out.size(), 6u) << "right taken and let go twice, left once";
}

TEST(Controls, ADragCutOffCastsNothingAndTheNextPressStartsAnew) {
  const ScreenView view = screenOf(1920, 1080);
  HeldControls held;
  std::vector<InputEvent> out;
  // A pad's trigger drag, the pad unplugged mid-drag.
  PadReader pad = padReader(0);
  readPad(pad, withAxis(connectedPad(), PadAxis::RightTrigger, 1.0f), 1.0 / 60.0, view, held, out);
  readPad(pad, PadState{}, 1.0 / 60.0, view, held, out);
  ASSERT_EQ(out.size(), 1u) << "unplugging mid-drag released the wind, which casts it";
  EXPECT_EQ(out[0].action, ActionPress) << "the trigger did not start a drag";
  // The mouse's drag, the focus lost mid-drag, then the window's own late
  // release of the button.
  mouseButton(held, MouseButtonLeft, ActionPress, Vec2{10.0f, 20.0f}, out);
  keyboardKey(held, KeyD, ActionPress, out);
  dropDevices(held, KeyboardDevice | MouseDevice, out);
  mouseButton(held, MouseButtonLeft, ActionRelease, Vec2{30.0f, 20.0f}, out);
  keyboardKey(held, KeyD, ActionRelease, out);
  ASSERT_EQ(out.size(), 4u) << "the focus lost mid-drag: the mouse's late release cast the drag, or the walk "
                               "was not let go once";
  EXPECT_EQ(describe(out[3]), "release key " + std::to_string(KeyD))
      << "the focus lost did not let the walk go";
  // A finger's drag taken away by the browser.
  TouchTracker touch;
  touchStart(touch, held, 7, TouchTarget::World, 100.0, 100.0, Vec2{50.0f, 50.0f}, out);
  touchCancel(touch, held, 7, out);
  ASSERT_EQ(out.size(), 5u) << "the browser taking a dragging finger away cast the drag";
  // And the next press is a drag of its own, cast on its release.
  mouseButton(held, MouseButtonLeft, ActionPress, Vec2{1.0f, 2.0f}, out);
  mouseButton(held, MouseButtonLeft, ActionRelease, Vec2{4.0f, 2.0f}, out);
  ASSERT_EQ(out.size(), 7u) << "after drags cut off, the next press and release are not a drag of their own";
  EXPECT_EQ(describe(out[5]), "press button 0") << "after drags cut off, the next press started no drag";
  EXPECT_EQ(describe(out[6]), "release button 0") << "after drags cut off, the next release cast nothing";
  EXPECT_EQ(out[6].point.x, 4.0f) << "after drags cut off, the next drag was cast elsewhere than it let go";
}

TEST(Controls, ADragOverlappingTwoDevicesEndsWhereTheLastLetsGo) {
  const ScreenView view = screenOf(1920, 1080);
  HeldControls held;
  std::vector<InputEvent> out;
  PadReader pad = padReader(0);
  mouseButton(held, MouseButtonLeft, ActionPress, Vec2{10.0f, 20.0f}, out);
  readPad(pad, withAxis(connectedPad(), PadAxis::RightTrigger, 1.0f), 1.0 / 60.0, view, held, out);
  mouseButton(held, MouseButtonLeft, ActionRelease, Vec2{30.0f, 20.0f}, out);
  readPad(pad, connectedPad(), 1.0 / 60.0, view, held, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].point.x, 10.0f) << "the drag starts where the first device pressed";
  const Vec2 cursor = worldPointAt(view, pad.cursorX, pad.cursorY);
  EXPECT_EQ(out[1].point.x, cursor.x) << "the drag ends at the cursor of the last device to let go";
  EXPECT_EQ(out[1].point.y, cursor.y);
}

// The pad's cursor on screens of every shape: narrower than the world (bands
// above and below), about as wide, and wider (a 21:9 monitor, a phone held
// sideways: bands beside it). It starts in the middle, moves at the speed of
// its push, and stops at the world's edges, since in a band it would cast at
// nothing and could not be seen.
TEST(Controls, ThePadsCursorPicksTheCellUnderItOnEveryScreen) {
  const std::pair<int32_t, int32_t> screens[] = {
      {1920, 1080}, {1024, 768}, {1080, 1920}, {2560, 1080}, {2400, 1080}};
  for (const auto& [w, h] : screens) {
    const std::string screen = std::to_string(w) + "x" + std::to_string(h);
    const ScreenView view = screenOf(w, h);
    const float pixel = 2.0f / (view.scale.x * static_cast<float>(w));  // cells
    HeldControls held;
    std::vector<InputEvent> out;
    PadReader pad = padReader(0);
    readPad(pad, withButton(connectedPad(), PadButton::West), 1.0 / 60.0, view, held, out);
    ASSERT_EQ(out.size(), 1u) << screen << ": the west button cast no snow";
    EXPECT_EQ(pad.cursorX, (w - 1) / 2.0) << screen << ": the cursor does not start in the middle";
    const Vec2 expected = screenToWorld((w - 1) / 2.0, (h - 1) / 2.0, w, h, view.scale, view.offset);
    EXPECT_EQ(out[0].point.x, expected.x) << screen << ": the press is not at the cell under the cursor";
    EXPECT_EQ(out[0].point.y, expected.y) << screen << ": the press is not at the cell under the cursor";

    // push(X, Y, FRAMES): the right stick held so for so many frames.
    const auto push = [&](float x, float y, int frames) {
      for (int i = 0; i < frames; ++i)
        readPad(pad, withAxis(withAxis(connectedPad(), PadAxis::RightX, x), PadAxis::RightY, y), 1.0 / 60.0,
                view, held, out);
    };
    // at(EDGE, WORLD, LOW, HIGH): pushed for long towards an edge, the
    // cursor's world point is on the world's side of it, within a pixel.
    const auto at = [&](const char* edge, float world, float low, float high) {
      EXPECT_TRUE(world >= low - 0.001f && world <= high + 0.001f)
          << screen << ": pushed to the " << edge << " the pad's cursor is at world " << world << " ("
          << pad.cursorX << ", " << pad.cursorY << " on the screen), not within a pixel of the world's "
          << edge << " edge: it was kept to the screen, not to the world, and entered the band "
          << (edge[0] == 'l' || edge[0] == 'r' ? "beside" : "above or below") << " the world";
    };
    const auto worldX = [&] { return worldPointAt(view, pad.cursorX, pad.cursorY).x; };
    const auto worldY = [&] { return worldPointAt(view, pad.cursorX, pad.cursorY).y; };
    push(-1.0f, 0.0f, 120);
    at("left", worldX(), 0.0f, pixel);
    // Pushed fully right for half a second it goes half the screen's width.
    const double left = pad.cursorX;
    push(1.0f, 0.0f, 30);
    EXPECT_NEAR(pad.cursorX - left, w / 2.0, 1.0)
        << screen << ": a full push does not cross the screen in a second";
    push(1.0f, 0.0f, 120);
    at("right", worldX(), static_cast<float>(WorldWidth) - pixel, static_cast<float>(WorldWidth));
    // Half pushed, a quarter of the speed past the dead zone: slower.
    const double before = pad.cursorY;
    readPad(pad, withAxis(connectedPad(), PadAxis::RightY, -0.6f), 0.5, view, held, out);
    EXPECT_NEAR(before - pad.cursorY, 0.25 * w / 2.0, 1.0)
        << screen << ": a half push is not a quarter of the speed";
    push(0.0f, -1.0f, 120);
    at("top", worldY(), static_cast<float>(WorldHeight) - pixel, static_cast<float>(WorldHeight));
    push(0.0f, 1.0f, 120);
    at("bottom", worldY(), 0.0f, pixel);
  }
}

TEST(Controls, FingersHoldControlsAndDragOrTapTheWorld) {
  HeldControls held;
  std::vector<InputEvent> out;
  TouchTracker touch;
  // Two fingers on Walk right, one lifts: still walking.
  touchStart(touch, held, 1, TouchTarget::WalkRight, 800.0, 300.0, Vec2{}, out);
  touchStart(touch, held, 2, TouchTarget::WalkRight, 805.0, 310.0, Vec2{}, out);
  touchEnd(touch, held, 1, 800.0, 300.0, Vec2{}, out);
  EXPECT_TRUE(isHeld(held, Control::WalkRight)) << "a second finger on the control let it go";
  // Sliding onto Walk left rolls the walk over; off onto the world, walks
  // on until the finger lifts.
  touchMove(touch, held, 2, TouchTarget::WalkLeft, out);
  EXPECT_FALSE(isHeld(held, Control::WalkRight))
      << "a finger slid from Walk right onto Walk left still walks right";
  EXPECT_TRUE(isHeld(held, Control::WalkLeft))
      << "a finger slid from Walk right onto Walk left does not walk left";
  touchMove(touch, held, 2, TouchTarget::World, out);
  EXPECT_TRUE(isHeld(held, Control::WalkLeft)) << "a finger slid off Walk left onto the world let go";
  touchEnd(touch, held, 2, 500.0, 200.0, Vec2{90.0f, 40.0f}, out);
  EXPECT_FALSE(isHeld(held, Control::WalkLeft)) << "the finger lifted over the world, and the walk goes on";
  ASSERT_EQ(out.size(), 4u) << "a finger that slid from a control onto the world cast something";
  // A tap with a jitter is the random gust at its press point.
  touchStart(touch, held, 3, TouchTarget::World, 100.0, 100.0, Vec2{20.0f, 30.0f}, out);
  touchEnd(touch, held, 3, 104.0, 97.0, Vec2{21.5f, 31.0f}, out);
  ASSERT_EQ(out.size(), 6u) << "a tap on the world is not one press and one release of the wind";
  EXPECT_EQ(out[5].point.x, 20.0f) << "a tap's jitter was taken for a weak gust";
  EXPECT_EQ(out[5].point.y, 30.0f) << "a tap's jitter was taken for a weak gust";
  // The snow spell armed: a finger on the world casts snow at its point.
  touchStart(touch, held, 8, TouchTarget::SnowSpell, 50.0, 300.0, Vec2{}, out);
  touchEnd(touch, held, 8, 50.0, 300.0, Vec2{}, out);
  touchStart(touch, held, 9, TouchTarget::World, 300.0, 100.0, Vec2{70.0f, 30.0f}, out);
  touchEnd(touch, held, 9, 300.0, 100.0, Vec2{70.0f, 30.0f}, out);
  ASSERT_EQ(out.size(), 8u) << "a finger on the world with the snow spell armed is not one press and release";
  EXPECT_EQ(out[6].code, MouseButtonRight) << "a finger on the world with the snow spell armed cast no snow";
  EXPECT_EQ(out[6].point.x, 70.0f) << "the snow spell was cast elsewhere than under the finger";
  // Ten fingers and more: the eleventh is let be; a cancel lets go of all.
  touchStart(touch, held, 4, TouchTarget::WalkRight, 800.0, 300.0, Vec2{}, out);
  for (int64_t id = 10; id < 21; ++id) touchStart(touch, held, id, TouchTarget::Jump, 1.0, 1.0, Vec2{}, out);
  EXPECT_EQ(touch.fingers.size(), MaxFingers) << "more fingers are followed than the tracker holds";
  cancelAllTouches(touch, held, out);
  EXPECT_FALSE(isHeld(held, Control::Jump)) << "every finger taken away still jumps";
  EXPECT_FALSE(isHeld(held, Control::WalkRight)) << "every finger taken away still walks";
}

// A finger keeps a control from where it comes down on one until it lifts:
// a walk or the jump it slides onto takes over, anything else it slides
// over (the world, a gap, the switch, the menu, or where its control was
// before the control moved) keeps the one it held last, and it never casts.
// A finger that came down elsewhere never takes a control by sliding.
TEST(Controls, AFingerKeepsAControlUntilItLifts) {
  using T = TouchTarget;
  const struct {
    const char* what;
    T down;
    std::vector<T> slides;
    bool armed;   // the snow spell armed before the finger came down
    bool cancel;  // the browser takes the finger away instead of a lift
    const char* heldBeforeLift;
    const char* events;
  } rows[] = {
      {"rocked from Walk right to Walk left through the gap",
       T::WalkRight,
       {T::World, T::WalkLeft},
       false,
       false,
       "walk left",
       "press key 68, release key 68, press key 65, release key 65"},
      {"through a gap that is no element",
       T::WalkRight,
       {T::Other, T::WalkLeft},
       false,
       false,
       "walk left",
       "press key 68, release key 68, press key 65, release key 65"},
      {"off its control and back",
       T::WalkLeft,
       {T::World, T::World, T::WalkLeft},
       false,
       false,
       "walk left",
       "press key 65, release key 65"},
      {"over the switch and the menu",
       T::WalkRight,
       {T::SnowSpell, T::Menu},
       false,
       false,
       "walk right",
       "press key 68, release key 68"},
      {"from Jump over the world to Walk right",
       T::Jump,
       {T::World, T::WalkRight},
       false,
       false,
       "walk right",
       "press key 32, release key 32, press key 68, release key 68"},
      {"lifted over the world with the snow spell armed",
       T::WalkRight,
       {T::World},
       true,
       false,
       "walk right",
       "press key 68, release key 68"},
      {"taken away by the browser over the world",
       T::WalkRight,
       {T::World},
       false,
       true,
       "walk right",
       "press key 68, release key 68"},
      {"a drag over the controls",
       T::World,
       {T::WalkLeft, T::Jump},
       false,
       false,
       "wind",
       "press button 0, release button 0"},
      {"from the switch onto the walks",
       T::SnowSpell,
       {T::WalkLeft, T::WalkRight},
       false,
       false,
       "nothing",
       ""},
      {"from the menu onto a walk", T::Menu, {T::WalkRight}, false, false, "nothing", ""},
  };
  const auto heldNow = [](const HeldControls& held) -> std::string {
    std::string names;
    for (const auto& [control, name] :
         {std::pair{Control::WalkLeft, "walk left"}, std::pair{Control::WalkRight, "walk right"},
          std::pair{Control::Jump, "jump"}, std::pair{Control::Wind, "wind"},
          std::pair{Control::Snow, "snow"}})
      if (isHeld(held, control)) names += names.empty() ? name : std::string(", ") + name;
    return names.empty() ? "nothing" : names;
  };
  for (const auto& row : rows) {
    HeldControls held;
    std::vector<InputEvent> out;
    TouchTracker touch;
    touch.snowArmed = row.armed;
    touchStart(touch, held, 1, row.down, 100.0, 300.0, Vec2{20.0f, 30.0f}, out);
    for (const T slide : row.slides) touchMove(touch, held, 1, slide, out);
    const std::string heldBeforeLift = heldNow(held);
    if (row.cancel)
      touchCancel(touch, held, 1, out);
    else
      touchEnd(touch, held, 1, 160.0, 200.0, Vec2{40.0f, 60.0f}, out);
    std::string events;
    for (const InputEvent& e : out) events += (events.empty() ? "" : ", ") + describe(e);
    EXPECT_EQ(heldBeforeLift, row.heldBeforeLift) << row.what;
    EXPECT_EQ(events, row.events) << row.what;
    EXPECT_EQ(heldNow(held), "nothing") << row.what << ": still held after the finger went";
    EXPECT_EQ(touch.snowArmed, row.armed != (row.down == T::SnowSpell)) << row.what << ": the switch changed";
  }
}

// One drag at a time: while a finger drags, a second finger on the world
// holds nothing, whichever lifts first, and the drag is the first finger's,
// from where it came down to where it lifts. A finger on Walk right walks
// through it all.
TEST(Controls, ASecondFingerOnTheWorldLeavesTheFirstFingersDragAlone) {
  for (const bool secondLiftsFirst : {false, true}) {
    const std::string order =
        secondLiftsFirst ? "the second finger lifted first" : "the first finger lifted first";
    HeldControls held;
    std::vector<InputEvent> out;
    TouchTracker touch;
    touchStart(touch, held, 4, TouchTarget::WalkRight, 800.0, 300.0, Vec2{}, out);
    touchStart(touch, held, 5, TouchTarget::World, 100.0, 100.0, Vec2{20.0f, 30.0f}, out);
    touchStart(touch, held, 6, TouchTarget::World, 200.0, 100.0, Vec2{40.0f, 30.0f}, out);
    ASSERT_EQ(out.size(), 2u) << order << ": a second finger on the world started a second drag";
    const auto liftFirst = [&] { touchEnd(touch, held, 5, 160.0, 100.0, Vec2{35.0f, 30.0f}, out); };
    const auto liftSecond = [&] { touchEnd(touch, held, 6, 260.0, 100.0, Vec2{60.0f, 30.0f}, out); };
    if (secondLiftsFirst) {
      liftSecond();
      EXPECT_TRUE(isHeld(held, Control::Wind))
          << order << ": the second finger on the world ended the first finger's drag at its own point (one "
          << "drag at a time was not kept)";
      liftFirst();
    } else {
      liftFirst();
      liftSecond();
    }
    ASSERT_EQ(out.size(), 3u) << order << ": the two fingers did not make one drag";
    EXPECT_EQ(out[1].point.x, 20.0f) << order << ": the drag started elsewhere than its finger came down";
    EXPECT_EQ(describe(out[2]), "release button 0") << order;
    EXPECT_EQ(out[2].point.x, 35.0f) << order << ": the drag ended elsewhere than its own finger lifted";
    EXPECT_TRUE(isHeld(held, Control::WalkRight)) << order << ": dragging let the walk go";
  }
}

// Random traces of every device at once, with every way a device can end
// (a cancel, an unplug, the focus lost, the page hidden): the stream is
// balanced after every step, and the game it plays walks and jumps exactly
// as one keyboard holding whatever any device holds.
TEST(Controls, AnyTraceOfDevicesIsOneBalancedKeyboard) {
  const ScreenView view = screenOf(1280, 720);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    HeldControls held;
    TouchTracker touch;
    std::array<PadReader, 2> pads{padReader(0), padReader(1)};
    std::array<PadState, 2> padStates{};
    Balance balance;
    Snapshot merged = freshGame(1);
    Snapshot keyboard = freshGame(1);
    std::array<bool, ControlCount> intent{};
    for (int64_t step = 0; step < 600; ++step) {
      std::vector<InputEvent> out;
      // The keyboard of the same intent: its keys pressed and released as
      // the keys any device holds change, after each thing a device does.
      std::vector<InputEvent> keys;
      const auto followIntent = [&] {
        for (int32_t c = 0; c < ControlCount; ++c) {
          const auto control = static_cast<Control>(c);
          if (controlKind(control) != InputEvent::Kind::Key) continue;
          const bool now = isHeld(held, control);
          bool& was = intent[static_cast<size_t>(c)];
          if (now != was) keys.push_back(keyEvent(controlCode(control), now ? ActionPress : ActionRelease));
          was = now;
        }
      };
      for (int n = pick(4); n > 0; --n) {
        const int32_t keys[] = {KeyA, KeyD, KeyW, KeySpace, 81};
        const TouchTarget targets[] = {TouchTarget::World, TouchTarget::WalkLeft, TouchTarget::WalkRight,
                                       TouchTarget::Jump, TouchTarget::Other};
        const Vec2 point{static_cast<float>(pick(250)), static_cast<float>(pick(140))};
        switch (pick(9)) {
          case 0:
            keyboardKey(held, keys[pick(5)], pick(3), out);
            break;
          case 1:
            mouseButton(held, pick(3), pick(2), point, out);
            break;
          case 2:
            touchStart(touch, held, pick(12), targets[pick(5)], pick(800), pick(400), point, out);
            break;
          case 3:
            touchMove(touch, held, pick(12), targets[pick(5)], out);
            break;
          case 4:
            touchEnd(touch, held, pick(12), pick(800), pick(400), point, out);
            break;
          case 5:
            touchCancel(touch, held, pick(12), out);
            break;
          case 6: {
            PadState& s = padStates[static_cast<size_t>(pick(2))];
            s.connected = pick(8) != 0;
            s.axes[static_cast<size_t>(pick(PadAxisCount))] = static_cast<float>(pick(21) - 10) / 10.0f;
            s.buttons[static_cast<size_t>(pick(PadButtonCount))] = pick(2) == 0;
            break;
          }
          case 7:
            dropDevices(held, KeyboardDevice | MouseDevice, out);
            break;  // the focus lost
          case 8:
            if (pick(10) == 0) {  // the page hidden
              cancelAllTouches(touch, held, out);
              dropDevices(held, AllDevices, out);
            }
            break;
        }
        followIntent();
      }
      for (size_t p = 0; p < pads.size(); ++p) {
        readPad(pads[p], padStates[p], 1.0 / 60.0, view, held, out);
        followIntent();
      }
      for (const InputEvent& e : out) {
        if (e.code == KeyEscape) continue;
        balance.see(e, step);
      }
      ASSERT_EQ(balance.fault, "") << "seed " << seed;
      for (int32_t c = 0; c < ControlCount; ++c) {
        const auto control = static_cast<Control>(c);
        bool& down = balance.down[static_cast<size_t>(c)];
        // A mouse button cut off is let go without its release: the stream
        // still has it down, and its next press starts a new drag.
        if (controlKind(control) == InputEvent::Kind::MouseButton && !isHeld(held, control)) down = false;
        ASSERT_EQ(down, isHeld(held, control)) << "seed " << seed << " step " << step
                                               << ": the stream and the devices disagree on control " << c;
      }
      std::vector<InputEvent> mergedKeys;
      for (const InputEvent& e : out)
        if (e.kind == InputEvent::Kind::Key && e.code != KeyEscape) mergedKeys.push_back(e);
      stepSnapshot(merged, mergedKeys);
      stepSnapshot(keyboard, keys);
      const Entity& a = merged.play.player;
      const Entity& b = keyboard.play.player;
      ASSERT_TRUE(a.walkVelocity.x == -30.0f || a.walkVelocity.x == 0.0f || a.walkVelocity.x == 30.0f)
          << "seed " << seed << " step " << step << ": walking at " << a.walkVelocity.x;
      ASSERT_EQ(a.walkVelocity.x, b.walkVelocity.x) << "seed " << seed << " step " << step;
      ASSERT_EQ(a.onGround, b.onGround) << "seed " << seed << " step " << step;
      ASSERT_EQ(a.velocity.y, b.velocity.y) << "seed " << seed << " step " << step;
    }
  }
}

}  // namespace
