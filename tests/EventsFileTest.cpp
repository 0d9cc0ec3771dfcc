// The events file of the headless runner: what it accepts, and the one
// line-numbered message for everything it does not; its start and end
// records; and the writer whose files read back as the same run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "common/RunFile.h"
#include "events/EventsFile.h"
#include "play/Input.h"

namespace {

// The tests feed event text to the parsers, and event lists to the formatter and the file writer,
// then compare every field or the exact message. parseEvents yields the events alone;
// parseEventsFile also yields the level and end records, and reports a refusal either as finished
// text or as a line and a reason. Frames may repeat but not fall, and records must come before the
// first event. The round trip ties both directions together: what formatEventsFile writes,
// parseEventsFile must read back unchanged.
TEST(EventsFile, ReadsKeysAndMouseButtonsInOrder) {
  // The lines mix what the reader must tolerate: blank and indented lines, tabs or several spaces
  // between fields, and a CR before the newline. Numbers may have a sign, an exponent, or no digit
  // on one side of the point, as in .5 and 5. on the last line, whose frame is the largest a
  // 32-bit integer holds.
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
  // Key events carry no point, so their x and y must come back as 0.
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
  // Each bad line follows an event of frame 5 and, but for the frames that
  // are its fault, has a later frame, so it is refused for its own fault.
  const char* frameRule = "the frame must be a whole number from 0 to 2147483647";
  // A missing word and an unknown one share this reason, as the rows "6" and "6 jump" show.
  const char* kindRule = "expected 'key' or 'mouse' after the frame";
  const char* keyForm = "a key event is: <frame> key <press|release|repeat> <a|d|w|space|escape|CODE>";
  const char* keyAction = "a key action is press, release or repeat";
  const char* keyName = "a key is a, d, w, space, escape or a decimal key code";
  const char* mouseForm = "a mouse event is: <frame> mouse <press|release> <left|right|CODE> <x> <y>";
  const char* mouseAction = "a mouse action is press or release";
  const char* buttonName = "a button is left, right or a decimal button code";
  const char* point = "x and y must be finite decimal numbers";
  const struct {
    const char* line;
    const char* reason;
  } bad[] = {
      {"x key press d", frameRule},
      {"-1 key press d", frameRule},
      {"2147483648 key press d", frameRule},
      {"+6 key press d", frameRule},
      {"6", kindRule},
      {"6 jump", kindRule},
      {"6 key press", keyForm},
      {"6 key press d e", keyForm},  // an extra field
      {"6 key hold d", keyAction},
      {"6 key Press d", keyAction},
      {"6 key press D", keyName},
      {"6 key press 12x", keyName},
      {"6 key press 99999999999", keyName},
      {"6 mouse repeat left 1 2", mouseAction},
      {"6 mouse press middle 1 2", buttonName},
      {"6 mouse press left 1", mouseForm},
      {"6 mouse press left 1 2 3", mouseForm},  // an extra field
      {"6 mouse press left nan 2", point},
      {"6 mouse press left 1 inf", point},
      {"6 mouse press left 1e39 2", point},  // well formed, but infinite as a float
      {"6 mouse press left 2 -1e39", point},
      {"6 mouse press left 0x10 2", point},
      {"6 mouse press left 1,5 2", point},
      {"6 mouse press left . 2", point},
      {"6 mouse press left 1e 2", point},
  };
  for (const auto& c : bad) {
    const std::string text = std::string("# header\n5 key press d\n") + c.line + "\n7 key press a\n";
    std::vector<TimedEvent> events;
    std::string error;
    EXPECT_FALSE(parseEvents(text, "my.events", events, error)) << c.line;
    EXPECT_EQ(error, std::string("my.events:3: ") + c.reason) << c.line;
    // The same as a record, for a reader that words it its own way.
    EventsFile file;
    EventsError refused;
    EXPECT_FALSE(parseEventsFile(text, file, refused)) << c.line;
    EXPECT_EQ(refused.line, 3u) << c.line;
    EXPECT_EQ(refused.reason, c.reason) << c.line;
    EXPECT_TRUE(file.events.empty()) << c.line << ": the events before the bad line were kept";
  }
  // Frames must not go back.
  std::vector<TimedEvent> events;
  std::string error;
  // Two events in frame 5 are fine; the step from 5 to 4 is not. The empty third line counts too,
  // which makes the faulty line number 4.
  EXPECT_FALSE(parseEvents("5 key press d\n5 key press a\n\n4 key press d\n", "f", events, error));
  EXPECT_EQ(error, "f:4: frames must not decrease");
  // A NUL byte is just a malformed line.
  EXPECT_FALSE(parseEvents(std::string_view("0 key press d\0\n", 15), "z", events, error));
  // The length 15 given above covers 13 characters, the NUL and the newline; without it the view
  // would end at the NUL and the line would look well formed. Searching backwards from position 0
  // can match only at the start, so this checks the prefix and leaves the reason open.
  EXPECT_EQ(error.rfind("z:1: ", 0), 0u) << error;
}

TEST(EventsFile, AnEmptyFileHasNoEvents) {
  // The list starts with a leftover event, so success with nothing to read must still empty it
  // rather than append to it.
  std::vector<TimedEvent> events{TimedEvent{}};
  std::string error;
  EXPECT_TRUE(parseEvents("", "e", events, error));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(parseEvents("\n\n# only comments\n", "e", events, error));
  EXPECT_TRUE(events.empty());
}

// The two records are optional and may come in either order, and an absent one leaves its flag
// false and its value 0. The fourth text has end 0 but an event in frame 1 and is still accepted,
// so the reader does not compare the end with the frames.
TEST(EventsFile, ReadsTheLevelAndEndRecordsBeforeTheEvents) {
  const struct {
    const char* text;
    bool hasLevel;
    int32_t level;
    bool hasEnd;
    int64_t end;
    size_t events;
  } cases[] = {
      {"0 key press d\n", false, 0, false, 0, 1},
      {"level 7\n", true, 7, false, 0, 0},
      {"end 120\n3 key press d\n", false, 0, true, 120, 1},
      {"# made by hand\nend 0\n\n  level\t2147483647 \n0 key press d\n1 key release d\n", true, 2147483647,
       true, 0, 2},
      {"level 0\nend 9223372036854775807\n", true, 0, true, 9223372036854775807, 0},
  };
  for (const auto& c : cases) {
    EventsFile file;
    // As above, a leftover event shows that reading replaces the list: the text with only a level
    // must end with 0 events, not 1.
    file.events.push_back(TimedEvent{});
    std::string error;
    ASSERT_TRUE(parseEventsFile(c.text, "r", file, error)) << c.text << error;
    EXPECT_EQ(file.hasLevel, c.hasLevel) << c.text;
    EXPECT_EQ(file.level, c.level) << c.text;
    EXPECT_EQ(file.hasEnd, c.hasEnd) << c.text;
    EXPECT_EQ(file.end, c.end) << c.text;
    EXPECT_EQ(file.events.size(), c.events) << c.text;
    // The events-only reader takes the same files.
    std::vector<TimedEvent> events;
    // Here the records are checked and dropped, so a caller that wants only events needs no
    // separate kind of file.
    ASSERT_TRUE(parseEvents(c.text, "r", events, error)) << c.text << error;
    EXPECT_EQ(events.size(), c.events) << c.text;
  }
}

// A repeated record is reported at its second appearance, even when its value is the same. The
// level must fit 32 bits and the end 64, so each is tried with one more than its maximum:
// 2147483648 and 9223372036854775808. Record names must match exactly, case included.
TEST(EventsFile, RefusesRecordsTwiceAfterAnEventOrMalformed) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"level 1\nlevel 1\n", 2},
      {"end 5\nlevel 1\n# x\nend 5\n", 4},
      {"0 key press d\nlevel 1\n", 2},
      {"level 1\n0 key press d\nend 10\n", 3},
      {"level\n", 1},
      {"level -1\n", 1},
      {"level 2147483648\n", 1},
      {"level 1 2\n", 1},
      {"level +1\n", 1},
      {"end 1.5\n", 1},
      {"end 9223372036854775808\n", 1},
      {"end -3\n", 1},
      {"levels 1\n", 1},
      {"Level 1\n", 1},
  };
  for (const auto& c : cases) {
    EventsFile file;
    std::string error;
    EXPECT_FALSE(parseEventsFile(c.text, "rec", file, error)) << c.text;
    const std::string prefix = "rec:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << c.text << " gave: " << error;
  }
}

// Writing and reading again gives the same records and the same events bit
// for bit: names and codes, every action, and floats whose shortest decimal
// form needs all nine digits.
TEST(EventsFile, WrittenFilesReadBackAsTheSameRun) {
  // Each value breaks a careless conversion in its own way: -0 loses its sign, the neighbour of
  // 100 collapses into 100 with too few digits, and the smallest denormal can turn into 0.
  // 16777217 has no float of its own and is stored as 16777216 before it is ever written.
  const float awkward[] = {0.1f,
                           -0.0f,
                           1.0f / 3.0f,
                           std::nextafter(100.0f, 200.0f),
                           std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::max(),
                           16777217.0f,
                           123456.789f};
  // The frames must already be in order, since the writer refuses a list that goes back. A
  // negative key code belongs here as well: -5 has to survive the trip.
  std::vector<TimedEvent> events = {
      {0, keyEvent(KeyD, ActionPress)},          {0, keyEvent(KeySpace, ActionRepeat)},
      {4, keyEvent(KeyW, ActionRelease)},        {4, keyEvent(341, ActionPress)},
      {9, keyEvent(KeyA, ActionPress)},          {9, keyEvent(KeyEscape, ActionRelease)},
      {2147483647, keyEvent(-5, ActionRelease)},
  };
  // Each event takes two neighbouring values, so eight values give seven events in frames 10 to
  // 16, and all but the first and last value are tried both as x and as y.
  for (size_t i = 0; i + 1 < std::size(awkward); ++i) {
    const int32_t button = i % 3 == 0 ? MouseButtonLeft : i % 3 == 1 ? MouseButtonRight : 7;
    const int32_t action = i % 2 == 0 ? ActionPress : ActionRelease;
    // Inserting before the last element keeps the event of frame 2147483647 at the end; appending
    // would put frame 10 after it and make the list invalid.
    events.insert(events.end() - 1, TimedEvent{static_cast<int32_t>(10 + i),
                                               mouseEvent(button, action, {awkward[i], awkward[i + 1]})});
  }
  std::string text;
  std::string error;
  // The end of 4000000000 does not fit 32 bits, so a narrower type anywhere on the way would
  // change it.
  ASSERT_TRUE(formatEventsFile(3, 4000000000, events, text, error)) << error;
  EXPECT_EQ(text.rfind("level 3\nend 4000000000\n0 key press d\n", 0), 0u) << text;
  // Nine significant digits identify any float, and 0.1f written that way is 0.100000001. The y
  // beside it keeps its minus sign.
  EXPECT_NE(text.find("mouse press left 0.100000001 -0\n"), std::string::npos) << text;

  EventsFile file;
  ASSERT_TRUE(parseEventsFile(text, "w", file, error)) << error;
  EXPECT_TRUE(file.hasLevel && file.hasEnd);
  EXPECT_EQ(file.level, 3);
  EXPECT_EQ(file.end, 4000000000);
  ASSERT_EQ(file.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent& a = events[i].event;
    const InputEvent& b = file.events[i].event;
    EXPECT_EQ(file.events[i].frame, events[i].frame) << i;
    EXPECT_EQ(b.kind, a.kind) << i;
    EXPECT_EQ(b.code, a.code) << i;
    EXPECT_EQ(b.action, a.action) << i;
    // The bytes are compared because == takes -0 and 0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&a.point, &b.point, sizeof a.point), 0)
        << i << ": " << b.point.x << " " << b.point.y;
  }
}

// The refused values are a negative level, end or frame, a frame that goes back, an action outside
// press, release and repeat, a repeat on a mouse button, and a coordinate that is not finite.
TEST(EventsFile, TheWriterRefusesWhatTheReaderWouldNot) {
  const struct {
    int32_t level;
    int64_t end;
    TimedEvent event;
    const char* problem;
  } cases[] = {
      {-1, 0, {0, keyEvent(KeyD, ActionPress)}, "level"},
      {0, -1, {0, keyEvent(KeyD, ActionPress)}, "end"},
      {0, 9, {-1, keyEvent(KeyD, ActionPress)}, "event 1"},
      {0, 9, {1, keyEvent(KeyD, ActionPress)}, "event 1"},
      {0, 9, {5, keyEvent(KeyD, 3)}, "event 1"},
      {0, 9, {5, mouseEvent(MouseButtonLeft, ActionRepeat, {1, 2})}, "event 1"},
      {0, 9, {5, mouseEvent(MouseButtonLeft, ActionPress, {NAN, 2})}, "event 1"},
      {0, 9, {5, mouseEvent(MouseButtonLeft, ActionPress, {1, -INFINITY})}, "event 1"},
  };
  for (const auto& c : cases) {
    // The tested event is the second, and the message counts from 0, hence "event 1". In the level
    // and end rows the frames also fall, from 2 to 0, yet the message must still name the level or
    // the end.
    const std::vector<TimedEvent> events = {{2, keyEvent(KeyA, ActionPress)}, c.event};
    // The text must change only on success, so a caller never finds half a file in it.
    std::string text = "untouched";
    std::string error;
    EXPECT_FALSE(formatEventsFile(c.level, c.end, events, text, error)) << c.problem;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(text, "untouched");
  }
}

TEST(EventsFile, WritesTheFileOrSaysWhyNot) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("events-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "run.events").string();
  std::string error;
  // The extra text goes in unchanged after the last event. It starts with a # and so is a comment
  // to the reader, which means it cannot affect the events.
  const std::string check = "# check 0123456789abcdef rules 1\n";
  ASSERT_TRUE(writeEventsFile(path, 1, 30, {{0, keyEvent(KeyD, ActionPress)}}, check, error)) << error;
  {
    // Read as bytes: a CR before each newline would be a fault. Closed
    // before the folder goes, which Windows refuses while a file is open.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "level 1\nend 30\n0 key press d\n" + check);
  }

  // The parent folder does not exist, and the writer must report that instead of creating it. The
  // folder itself is tried as a path further down; in both cases the message starts with the path
  // as given.
  const std::string missing = (dir / "no" / "such.events").string();
  EXPECT_FALSE(writeEventsFile(missing, 1, 30, {}, check, error));
  EXPECT_EQ(error.rfind(missing + ": ", 0), 0u) << error;
  EXPECT_FALSE(writeEventsFile(dir.string(), 1, 30, {}, check, error));
  EXPECT_EQ(error.rfind(dir.string() + ": ", 0), 0u) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
