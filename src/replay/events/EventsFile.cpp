/*
 * Turns the text of an events file into records and events, and turns them back into text. Reading
 * goes line by line: a line is split into fields, and its first field sends it to the record
 * parser or to the event parser, which answer with an empty string or a complaint. The first
 * complaint ends the reading and is kept with its line number. The frame of the last accepted
 * event is carried along so that the order can be checked. Writing applies the reader's limits
 * before it emits a line, so its output can be read back.
 */
#include "events/EventsFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "play/Input.h"

namespace {

// '\r' counts as blank, so a file with CRLF line ends parses like one with LF. '\n' is not listed
// because the caller has already cut the text there.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits a line into its blank-separated fields.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start, and no empty field is added. So each field has at
    // least one character, which parseEventsFile relies on when it looks at fields[0][0].
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// A decimal integer in [lo, hi], the whole field and nothing else.
bool parseInteger(std::string_view field, int64_t lo, int64_t hi, int64_t& value) {
  if (field.empty()) return false;
  const char* end = field.data() + field.size();
  // from_chars skips no blanks and takes no leading '+', so "+5" fails. "12x" stops at the x with
  // ptr short of end, and a number too large for 64 bits sets ec. A number outside [lo, hi] is
  // still stored in `value`, so callers use it only after true.
  const auto [ptr, ec] = std::from_chars(field.data(), end, value);
  return ec == std::errc() && ptr == end && value >= lo && value <= hi;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: [+-]digits[.digits][(e|E)[+-]digits], with at least one
// digit before the exponent, and finite as a float.
bool parseCoordinate(std::string_view field, float& value) {
  size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  // Counts the digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
  // do not.
  size_t digits = 0;
  while (i < field.size() && isDigit(field[i])) ++i, ++digits;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && isDigit(field[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < field.size() && isDigit(field[i])) ++i, ++exponentDigits;
    // Refuses "1e" and "1e+", which strtof would read as 1 by stopping before the e.
    if (exponentDigits == 0) return false;
  }
  if (i != field.size()) return false;
  // strtof needs a terminating NUL, and a view into the middle of a line has none, hence the copy.
  const std::string text(field);
  value = std::strtof(text.c_str(), nullptr);
  // A well-formed number can still be too large: "1e99" becomes infinity here and is refused.
  return std::isfinite(value);
}

bool parseKeyAction(std::string_view word, int32_t& action) {
  if (word == "press")
    action = ActionPress;
  else if (word == "release")
    action = ActionRelease;
  else if (word == "repeat")
    action = ActionRepeat;
  else
    return false;
  return true;
}

bool parseCode(std::string_view word, int32_t& code) {
  int64_t value = 0;
  if (!parseInteger(word, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), value))
    return false;
  // The limits passed above are those of int32_t, so the cast loses nothing.
  code = static_cast<int32_t>(value);
  return true;
}

// Names are tried first and are case-sensitive; another word must be a decimal code. keyName is
// the inverse, so a name added to one belongs in the other too.
bool parseKey(std::string_view word, int32_t& key) {
  if (word == "a")
    key = KeyA;
  else if (word == "d")
    key = KeyD;
  else if (word == "w")
    key = KeyW;
  else if (word == "space")
    key = KeySpace;
  else if (word == "escape")
    key = KeyEscape;
  else
    return parseCode(word, key);
  return true;
}

bool parseButton(std::string_view word, int32_t& button) {
  if (word == "left")
    button = MouseButtonLeft;
  else if (word == "right")
    button = MouseButtonRight;
  else
    return parseCode(word, button);
  return true;
}

// Parses one event line; returns an empty string or what is wrong with it.
std::string parseLine(const std::vector<std::string_view>& f, int64_t lastFrame, TimedEvent& timed) {
  InputEvent& event = timed.event;
  int64_t frame = 0;
  // f[0] exists because the caller skips lines without fields. The upper limit makes the later
  // cast to int32_t exact.
  if (!parseInteger(f[0], 0, std::numeric_limits<int32_t>::max(), frame))
    return "the frame must be a whole number from 0 to 2147483647";
  // Equal frames pass, so several events can share a frame and keep the order of their lines.
  if (frame < lastFrame) return "frames must not decrease";
  timed.frame = static_cast<int32_t>(frame);
  if (f.size() < 2) return "expected 'key' or 'mouse' after the frame";
  if (f[1] == "key") {
    event.kind = InputEvent::Kind::Key;
    // The exact count is checked before f[2] and f[3] are read, and it also refuses extra words at
    // the end of the line.
    if (f.size() != 4) return "a key event is: <frame> key <press|release|repeat> <a|d|w|space|escape|CODE>";
    if (!parseKeyAction(f[2], event.action)) return "a key action is press, release or repeat";
    if (!parseKey(f[3], event.code)) return "a key is a, d, w, space, escape or a decimal key code";
    return "";
  }
  if (f[1] == "mouse") {
    event.kind = InputEvent::Kind::MouseButton;
    if (f.size() != 6) return "a mouse event is: <frame> mouse <press|release> <left|right|CODE> <x> <y>";
    if (f[2] == "press")
      event.action = ActionPress;
    else if (f[2] == "release")
      event.action = ActionRelease;
    else
      return "a mouse action is press or release";
    if (!parseButton(f[3], event.code)) return "a button is left, right or a decimal button code";
    // A failure here leaves `timed` partly filled; the caller drops it whenever the answer is not
    // empty.
    if (!parseCoordinate(f[4], event.point.x) || !parseCoordinate(f[5], event.point.y))
      return "x and y must be finite decimal numbers";
    return "";
  }
  return "expected 'key' or 'mouse' after the frame";
}

// Reads a `level` or `end` record into the file; returns an empty string or
// what is wrong with it.
std::string parseRecord(const std::vector<std::string_view>& f, bool anyEvent, EventsFile& file) {
  const bool level = f[0] == "level";
  // A reference to the file's own flag: setting `seen` at the end marks hasLevel or hasEnd.
  bool& seen = level ? file.hasLevel : file.hasEnd;
  const std::string name(f[0]);
  if (seen) return "a second " + name + " record; there is at most one";
  if (anyEvent) return "the " + name + " record must come before every event";
  int64_t value = 0;
  // The level must fit its int32_t field, while the end may use the whole range of int64_t.
  const int64_t max = level ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int64_t>::max();
  if (f.size() != 2 || !parseInteger(f[1], 0, max, value)) {
    return level ? "the level record is: level <a whole number from 0 to 2147483647>"
                 : "the end record is: end <a whole number of frames from 0 to 9223372036854775807>";
  }
  if (level)
    file.level = static_cast<int32_t>(value);
  else
    file.end = value;
  seen = true;
  return "";
}

}  // namespace

bool parseEventsFile(std::string_view text, EventsFile& file, EventsError& error) {
  file = EventsFile{};
  int64_t lastFrame = 0;
  size_t lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Without a final newline this goes one past the size and ends the loop. For "level 2\n5 key
    // press a" the first line ends at 7 and start becomes 8; the second ends at 21, the text's
    // size, and start becomes 22.
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number matches what a text editor
    // shows.
    ++lineNumber;
    const std::vector<std::string_view> fields = fieldsOf(line);
    // '#' starts a comment only at the first field. After an event it is one more field, and the
    // count check refuses the line.
    if (fields.empty() || fields[0][0] == '#') continue;
    std::string problem;
    if (fields[0] == "level" || fields[0] == "end") {
      problem = parseRecord(fields, !file.events.empty(), file);
    } else {
      TimedEvent event;
      problem = parseLine(fields, lastFrame, event);
      if (problem.empty()) {
        lastFrame = event.frame;
        file.events.push_back(event);
      }
    }
    if (!problem.empty()) {
      error = EventsError{lineNumber, std::move(problem)};
      // Only the events are dropped; a level or end read before the bad line stays in `file`.
      file.events.clear();
      return false;
    }
  }
  return true;
}

std::string eventsErrorText(const std::string& name, const EventsError& error) {
  return name + ":" + std::to_string(error.line) + ": " + error.reason;
}

bool parseEventsFile(std::string_view text, const std::string& name, EventsFile& file, std::string& error) {
  EventsError problem;
  if (parseEventsFile(text, file, problem)) return true;
  error = eventsErrorText(name, problem);
  return false;
}

bool parseEvents(std::string_view text, const std::string& name, std::vector<TimedEvent>& events,
                 std::string& error) {
  EventsFile file;
  const bool ok = parseEventsFile(text, name, file, error);
  // Done on failure as well: the list is then empty, so the caller's earlier events are replaced
  // either way.
  events = std::move(file.events);
  return ok;
}

namespace {

// Returns nullptr for a key without a name, and eventLine then writes its decimal code, which
// parseKey accepts too.
const char* keyName(int32_t key) {
  switch (key) {
    case KeyA:
      return "a";
    case KeyD:
      return "d";
    case KeyW:
      return "w";
    case KeySpace:
      return "space";
    case KeyEscape:
      return "escape";
    default:
      return nullptr;
  }
}

const char* buttonName(int32_t button) {
  if (button == MouseButtonLeft) return "left";
  if (button == MouseButtonRight) return "right";
  return nullptr;
}

const char* keyActionName(int32_t action) {
  if (action == ActionPress) return "press";
  if (action == ActionRelease) return "release";
  if (action == ActionRepeat) return "repeat";
  return nullptr;
}

// One event's line, or an empty string with `problem` set when the format
// cannot hold it.
std::string eventLine(const TimedEvent& t, std::string& problem) {
  const InputEvent& e = t.event;
  // The longest line is a mouse release with an 11-character code and two points of 15 characters
  // such as -3.40282347e+38: 69 characters with the newline, well within the room.
  char line[160];
  if (e.kind == InputEvent::Kind::Key) {
    const char* action = keyActionName(e.action);
    if (action == nullptr) {
      problem = "key action " + std::to_string(e.action) + " is none of press, release and repeat";
      return "";
    }
    const char* key = keyName(e.code);
    if (key != nullptr)
      std::snprintf(line, sizeof line, "%d key %s %s\n", t.frame, action, key);
    else
      std::snprintf(line, sizeof line, "%d key %s %d\n", t.frame, action, e.code);
    return line;
  }
  // A repeat is refused for a button, as parseLine refuses it.
  if (e.action != ActionPress && e.action != ActionRelease) {
    problem = "mouse action " + std::to_string(e.action) + " is neither press nor release";
    return "";
  }
  if (!std::isfinite(e.point.x) || !std::isfinite(e.point.y)) {
    problem = "the point is not finite";
    return "";
  }
  const char* action = e.action == ActionPress ? "press" : "release";
  const double x = static_cast<double>(e.point.x);
  const double y = static_cast<double>(e.point.y);
  const char* button = buttonName(e.code);
  if (button != nullptr)
    std::snprintf(line, sizeof line, "%d mouse %s %s %.9g %.9g\n", t.frame, action, button, x, y);
  else
    std::snprintf(line, sizeof line, "%d mouse %s %d %.9g %.9g\n", t.frame, action, e.code, x, y);
  return line;
}

}  // namespace

bool formatEventsFile(int32_t level, int64_t end, const std::vector<TimedEvent>& events, std::string& text,
                      std::string& error) {
  if (level < 0) {
    error = "the level " + std::to_string(level) + " is negative";
    return false;
  }
  if (end < 0) {
    error = "the end " + std::to_string(end) + " is negative";
    return false;
  }
  std::string out = "level " + std::to_string(level) + "\nend " + std::to_string(end) + "\n";
  int32_t lastFrame = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    std::string problem;
    // Tested before the order: lastFrame starts at 0, so a first frame of -1 would otherwise be
    // blamed on an event before it that does not exist.
    if (events[i].frame < 0)
      problem = "its frame " + std::to_string(events[i].frame) + " is negative";
    else if (events[i].frame < lastFrame)
      problem =
          "its frame " + std::to_string(events[i].frame) + " comes before the frame of the event before";
    const std::string line = problem.empty() ? eventLine(events[i], problem) : "";
    if (!problem.empty()) {
      // The index counts from 0 in the list of events, not in lines of the text.
      error = "event " + std::to_string(i) + ": " + problem;
      return false;
    }
    lastFrame = events[i].frame;
    out += line;
  }
  // The text is built in `out` and moved only here, so a failure on the way leaves the caller's
  // string as it was.
  text = std::move(out);
  return true;
}
