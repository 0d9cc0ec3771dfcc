// The shell's own rules: the windowing library's errors come out as one
// line each, a frame sleeps out what is left of its budget, and the
// gamepads play through the controls with the cursor they share with the
// mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Support.h"
#include "app/DesktopPads.h"
#include "app/Game.h"
#include "app/Pacing.h"
#include "devices/KeysAndMouse.h"

namespace {

TEST(GlfwError, WritesOneLineWithCodeAndQuotedText) {
  const struct {
    int code;
    const char* text;
    const char* line;
  } cases[] = {
      {65544, "xyz", "GLFW error, code 65544 desc: \"xyz\"\n"},
      {-3, "", "GLFW error, code -3 desc: \"\"\n"},
      {65543, "WGL: the \"driver\" failed", "GLFW error, code 65543 desc: \"WGL: the \"driver\" failed\"\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    onGlfwError(c.code, c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

TEST(FramePacing, SleepsOutTheRestOfTheBudget) {
  const struct {
    double workMillis;
    int32_t sleepMillis;
  } cases[] = {{0.0, 16}, {3.0, 13}, {15.0, 1}, {16.0, 0}, {16.6, 0}, {20.0, 0}, {1000.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(frameSleepMillis(c.workMillis), c.sleepMillis) << c.workMillis << " ms of work";
  }
}

// The loop on a scripted clock: each frame's work takes 3 ms and each swap
// blocks 4 ms (waiting for the display). The swap belongs to the next frame's
// budget, so after the first frame every frame sleeps 16 - 3 - 4 = 9 ms and
// lasts 16 ms; a loop that read the frame's start after the swap would sleep
// 13 ms and stretch every frame to 20 ms.
TEST(FramePacing, CountsTheSwapTowardTheNextFrame) {
  constexpr int64_t WorkMillis = 3;
  constexpr int64_t SwapMillis = 4;
  int64_t now = 1000;
  int32_t framesLeft = 5;
  std::vector<int32_t> sleeps;
  std::vector<int64_t> swapsAt;
  runPacedFrames([&] { return framesLeft > 0; },
                 [&] {
                   now += WorkMillis;
                   --framesLeft;
                 },
                 [&] {
                   now += SwapMillis;
                   swapsAt.push_back(now);
                 },
                 [&] { return now; },
                 [&](int32_t millis) {
                   sleeps.push_back(millis);
                   now += millis;
                 });
  EXPECT_EQ(sleeps, (std::vector<int32_t>{13, 9, 9, 9, 9}));
  EXPECT_EQ(swapsAt, (std::vector<int64_t>{1020, 1036, 1052, 1068, 1084}));
}

// Pads played from a script: the states the platform would give, the reads
// it was asked for and where the pointer was sent.
struct ScriptedPads {
  DesktopPads pads;
  std::array<PadState, MaxPads> states{};
  std::vector<int32_t> reads;                    // the slots read, poll after poll
  std::vector<std::pair<double, double>> moves;  // where the pointer was sent
  bool pointerFollows = true;
  ScreenView view;
  HeldControls held;
  std::vector<InputEvent> out;

  ScriptedPads() {
    const SpriteView v = viewFor(1920, 1080);
    view = ScreenView{1920, 1080, v.scale, v.offset};
    pads.readState = [this](int32_t slot, PadState& state) {
      reads.push_back(slot);
      state = states[static_cast<size_t>(slot)];
      return state.connected;
    };
    pads.movePointer = [this](double x, double y) {
      moves.emplace_back(x, y);
      return pointerFollows;
    };
  }
  void plugIn(int32_t slot) {
    padConnected(pads, slot, true, "pad", "guid", std::cerr);
    states[static_cast<size_t>(slot)].connected = true;
  }
  void poll(int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) pollPads(pads, view, held, out);
  }
  PadState& pad(int32_t slot) { return states[static_cast<size_t>(slot)]; }
};

void setAxis(PadState& s, PadAxis a, float value) { s.axes[static_cast<size_t>(a)] = value; }
void setButton(PadState& s, PadButton b, bool down) { s.buttons[static_cast<size_t>(b)] = down; }

size_t escapes(const std::vector<InputEvent>& events) {
  return static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const InputEvent& e) {
    return e.kind == InputEvent::Kind::Key && e.code == KeyEscape;
  }));
}

TEST(DesktopPads, NothingIsReadWithoutAPadAndAnUnknownPadIsTold) {
  ScriptedPads s;
  s.poll(3);
  EXPECT_TRUE(s.reads.empty()) << "a pad was read with none connected";
  // A joystick without a mapping: one line, never read, nothing played.
  std::ostringstream err;
  padConnected(s.pads, 2, false, "Wheel", "0300aabb", err);
  EXPECT_EQ(err.str(),
            "The gamepad \"Wheel\" (0300aabb) is not known: no mapping to the standard layout, so it is not "
            "played.\n");
  s.pad(2).connected = true;
  setButton(s.pad(2), PadButton::South, true);
  s.poll();
  EXPECT_TRUE(s.reads.empty()) << "the pad without a mapping was read";
  EXPECT_TRUE(s.out.empty());
  s.plugIn(5);
  s.poll(2);
  EXPECT_EQ(s.reads, (std::vector<int32_t>{5, 5}));
  padDisconnected(s.pads, 5, s.held, s.out);
  s.poll();
  EXPECT_EQ(s.reads.size(), 2u) << "an unplugged pad was read";
}

// A pad walking right (the D-pad), jumping and dragging the wind, unplugged,
// while the keyboard holds A and Space: the walk right stops, the drag is
// cut off without the release that would cast it, and what the keyboard
// holds stays held.
TEST(DesktopPads, UnpluggingLetsGoOfWhatThePadAloneHeld) {
  ScriptedPads s;
  keyboardKey(s.held, KeyA, ActionPress, s.out);
  keyboardKey(s.held, KeySpace, ActionPress, s.out);
  s.plugIn(0);
  setButton(s.pad(0), PadButton::DpadRight, true);
  setButton(s.pad(0), PadButton::South, true);
  setAxis(s.pad(0), PadAxis::RightTrigger, 1.0f);
  s.poll();
  ASSERT_TRUE(holds(s.held, padDevice(0), Control::Wind));
  const size_t before = s.out.size();
  padDisconnected(s.pads, 0, s.held, s.out);
  ASSERT_EQ(s.out.size(), before + 1) << "an unplug let go of more than the walk right";
  EXPECT_EQ(s.out.back().kind, InputEvent::Kind::Key);
  EXPECT_EQ(s.out.back().code, KeyD);
  EXPECT_EQ(s.out.back().action, ActionRelease);
  EXPECT_TRUE(isHeld(s.held, Control::WalkLeft)) << "the keyboard's A was let go";
  EXPECT_TRUE(isHeld(s.held, Control::Jump)) << "the keyboard's Space was let go";
  EXPECT_FALSE(isHeld(s.held, Control::Wind));
  s.poll();
  EXPECT_EQ(s.out.size(), before + 1) << "the unplugged pad still played";
}

TEST(DesktopPads, BackHeldASecondEndsTheGameAndAShortPressDoesNot) {
  ScriptedPads s;
  s.plugIn(1);
  setButton(s.pad(1), PadButton::Back, true);
  s.poll(30);
  setButton(s.pad(1), PadButton::Back, false);
  s.poll();
  EXPECT_EQ(escapes(s.out), 0u) << "half a second of Back ended the game";
  setButton(s.pad(1), PadButton::Back, true);
  s.poll(59);
  EXPECT_EQ(escapes(s.out), 0u) << "Back ended the game before a second";
  s.poll(2);
  EXPECT_EQ(escapes(s.out), 1u) << "a second of Back did not end the game with one Escape";
  ASSERT_FALSE(s.out.empty());
  EXPECT_EQ(s.out.back().action, ActionPress);
  s.poll(120);
  EXPECT_EQ(escapes(s.out), 1u) << "one hold of Back sent more than one Escape";
}

// The right stick moves the cursor and the pointer is sent after it; where
// the pointer follows the system shows it, where it does not the game draws
// the pad's cursor centred on it, last in the frame. Either way a press
// takes its world point from the pads' own cursor.
TEST(DesktopPads, TheCursorIsDrawnWhereThePointerCannotFollow) {
  for (const bool follows : {true, false}) {
    SCOPED_TRACE(follows ? "the pointer follows" : "the pointer stays");
    ScriptedPads s;
    s.pointerFollows = follows;
    s.plugIn(0);
    s.plugIn(3);
    setAxis(s.pad(0), PadAxis::RightX, 1.0f);
    s.poll(15);  // a quarter of the screen's width a quarter of a second
    setAxis(s.pad(0), PadAxis::RightX, 0.0f);
    s.poll();
    const double x = 1919.0 / 2.0 + 1920.0 / 4.0;
    const double y = 1079.0 / 2.0;
    ASSERT_EQ(s.moves.size(), 15u) << "the pointer is sent once a poll while the cursor moves";
    EXPECT_NEAR(s.moves.back().first, x, 1e-6);
    EXPECT_EQ(s.moves.back().second, y);
    EXPECT_EQ(s.pads.cursorDrawn, !follows);

    SpriteQueue queue = recordingQueue();
    queuePadCursor(s.pads, s.view, queue);
    const Vec2 at = worldPointAt(s.view, s.pads.cursorX, s.pads.cursorY);
    if (follows) {
      EXPECT_TRUE(queue.vertices.empty()) << "the cursor was drawn under the system's pointer";
    } else {
      const std::vector<QueuedSprite> drawn = queuedSprites(queue);
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0].sprite, PadCursorSprite);
      EXPECT_EQ(drawn[0].position.x, at.x - 2.5f);
      EXPECT_EQ(drawn[0].position.y, at.y - 2.5f);
    }
    // The other pad shares the cursor: its snow spell lands there.
    setButton(s.pad(3), PadButton::West, true);
    s.poll();
    ASSERT_FALSE(s.out.empty());
    EXPECT_EQ(s.out.back().code, MouseButtonRight);
    EXPECT_EQ(s.out.back().point.x, at.x);
    EXPECT_EQ(s.out.back().point.y, at.y);
  }
}

// The mouse and the pads share one cursor: the pointer moved by the mouse
// takes the pads' cursor along and the drawn one goes; the pointer's report
// of having followed the pads, on whole pixels, leaves it where it is.
TEST(DesktopPads, TheMouseTakesTheCursorAlong) {
  ScriptedPads s;
  s.pointerFollows = false;
  s.plugIn(0);
  setAxis(s.pad(0), PadAxis::RightY, 1.0f);
  s.poll();
  ASSERT_TRUE(s.pads.cursorDrawn);
  const double y = s.pads.cursorY;
  pointerMoved(s.pads, 959.0, static_cast<int>(y));
  EXPECT_EQ(s.pads.cursorY, y) << "the pointer's own echo moved the cursor";
  EXPECT_TRUE(s.pads.cursorDrawn);
  pointerMoved(s.pads, 100.0, 200.0);
  EXPECT_FALSE(s.pads.cursorDrawn) << "the game drew a cursor beside the mouse's pointer";
  setAxis(s.pad(0), PadAxis::RightY, 0.0f);
  setAxis(s.pad(0), PadAxis::LeftTrigger, 1.0f);
  s.poll();
  ASSERT_FALSE(s.out.empty());
  const Vec2 at = worldPointAt(s.view, 100.0, 200.0);
  EXPECT_EQ(s.out.back().point.x, at.x);
  EXPECT_EQ(s.out.back().point.y, at.y);
  // Drawn again, then the pad goes: so does its cursor.
  setAxis(s.pad(0), PadAxis::RightY, 1.0f);
  s.poll();
  ASSERT_TRUE(s.pads.cursorDrawn);
  padDisconnected(s.pads, 0, s.held, s.out);
  SpriteQueue queue = recordingQueue();
  queuePadCursor(s.pads, s.view, queue);
  EXPECT_TRUE(queue.vertices.empty()) << "the cursor of a pad that went was drawn";
}

}  // namespace
