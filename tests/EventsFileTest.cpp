// The events file of the headless runner: what it accepts, and the one
// line-numbered message for everything it does not.
#include <gtest/gtest.h>

#include "EventsFile.h"
#include "play/Input.h"

namespace {

TEST(EventsFile, ReadsKeysAndMouseButtonsInOrder) {
  const char* text =
      "# a comment\n"
      "\n"
      "   \t\n"
      "  # an indented comment\n"
      "0 key press d\n"
      "0\tkey  release   a\n"
      "3 key repeat space\n"
      "3 key press w\r\n"
      "4 key release escape\n"
      "4 key press 341\n"
      "5 mouse press left 10 20.5\n"
      "5 mouse release right -1e3 +0.25\n"
      "2147483647 mouse press 7 .5 5.\n";
  std::vector<TimedEvent> events;
  std::string error;
  ASSERT_TRUE(parseEvents(text, "in.events", events, error)) << error;
  const struct {
    int32_t frame;
    InputEvent::Kind kind;
    int32_t code, action;
    float x, y;
  } expected[] = {
      {0, InputEvent::Kind::Key, KeyD, ActionPress, 0, 0},
      {0, InputEvent::Kind::Key, KeyA, ActionRelease, 0, 0},
      {3, InputEvent::Kind::Key, KeySpace, ActionRepeat, 0, 0},
      {3, InputEvent::Kind::Key, KeyW, ActionPress, 0, 0},
      {4, InputEvent::Kind::Key, KeyEscape, ActionRelease, 0, 0},
      {4, InputEvent::Kind::Key, 341, ActionPress, 0, 0},
      {5, InputEvent::Kind::MouseButton, MouseButtonLeft, ActionPress, 10, 20.5f},
      {5, InputEvent::Kind::MouseButton, MouseButtonRight, ActionRelease, -1000, 0.25f},
      {2147483647, InputEvent::Kind::MouseButton, 7, ActionPress, 0.5f, 5},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].frame, expected[i].frame) << i;
    EXPECT_EQ(events[i].event.kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].event.code, expected[i].code) << i;
    EXPECT_EQ(events[i].event.action, expected[i].action) << i;
    EXPECT_EQ(events[i].event.point.x, expected[i].x) << i;
    EXPECT_EQ(events[i].event.point.y, expected[i].y) << i;
  }
}

TEST(EventsFile, NamesTheFileAndLineOfTheFirstMalformedLine) {
  const char* bad[] = {
      "x key press d",
      "-1 key press d",
      "2147483648 key press d",
      "1 key press",
      "1 key press d e",
      "1 key hold d",
      "1 key Press d",
      "1 key press D",
      "1 key press 12x",
      "1 mouse repeat left 1 2",
      "1 mouse press middle 1 2",
      "1 mouse press left 1",
      "1 mouse press left 1 2 3",
      "1 mouse press left nan 2",
      "1 mouse press left 1 inf",
      "1 mouse press left 1e39 2",
      "1 mouse press left 0x10 2",
      "1 mouse press left 1,5 2",
      "1 mouse press left . 2",
      "1 mouse press left 1e 2",
      "1 jump",
      "1",
      "+1 key press d",
      "1 key press 99999999999",
  };
  for (const char* line : bad) {
    const std::string text = std::string("# header\n5 key press d\n") + line + "\n7 key press a\n";
    std::vector<TimedEvent> events;
    std::string error;
    EXPECT_FALSE(parseEvents(text, "my.events", events, error)) << line;
    EXPECT_EQ(error.rfind("my.events:3: ", 0), 0u) << line << " gave: " << error;
  }
  // Frames must not go back.
  std::vector<TimedEvent> events;
  std::string error;
  EXPECT_FALSE(parseEvents("5 key press d\n5 key press a\n\n4 key press d\n", "f", events, error));
  EXPECT_EQ(error.rfind("f:4: ", 0), 0u) << error;
  // A NUL byte is just a malformed line.
  EXPECT_FALSE(parseEvents(std::string_view("0 key press d\0\n", 15), "z", events, error));
  EXPECT_EQ(error.rfind("z:1: ", 0), 0u) << error;
}

TEST(EventsFile, AnEmptyFileHasNoEvents) {
  std::vector<TimedEvent> events{TimedEvent{}};
  std::string error;
  EXPECT_TRUE(parseEvents("", "e", events, error));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(parseEvents("\n\n# only comments\n", "e", events, error));
  EXPECT_TRUE(events.empty());
}

}  // namespace
