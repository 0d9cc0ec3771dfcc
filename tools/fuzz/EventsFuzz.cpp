// Fuzz target for the events-file reader. Whatever the bytes, parseEvents
// must not crash, and:
//  - when it fails, the error is "fuzz:<line>: <text>", the lines before that
//    one read without error, and reading up to that line fails the same way;
//  - when it succeeds, there is one event or record per line that is
//    neither blank nor a comment, frames never decrease, the values are in
//    range, and writing the file back out with the events-file writer reads
//    in as the same records and events.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventsFile.h"
#include "play/Input.h"

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "events reader: %s\ninput (%zu bytes): %.*s\n", what.c_str(), text.size(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The lines that hold an event: neither blank nor starting with '#'.
size_t eventLines(std::string_view text) {
  size_t n = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t i = start;
    while (i < end && blank(text[i])) ++i;
    if (i < end && text[i] != '#') ++n;
    start = end + 1;
  }
  return n;
}

// The text up to and including line `n` (1-based) and its newline.
std::string_view firstLines(std::string_view text, size_t n) {
  size_t end = 0;
  for (size_t line = 0; line < n && end < text.size(); ++line) {
    const size_t nl = text.find('\n', end);
    end = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  return text.substr(0, end);
}

bool same(const TimedEvent& ta, const TimedEvent& tb) {
  const InputEvent& a = ta.event;
  const InputEvent& b = tb.event;
  return ta.frame == tb.frame && a.kind == b.kind && a.code == b.code && a.action == b.action &&
         std::memcmp(&a.point, &b.point, sizeof a.point) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  EventsFile file;
  std::string error;
  const bool read = parseEventsFile(text, "fuzz", file, error);
  const std::vector<TimedEvent>& events = file.events;
  if (!read) {
    if (error.rfind("fuzz:", 0) != 0) fail("error without the name: " + error, text);
    size_t digits = 5;
    size_t line = 0;
    while (digits < error.size() && error[digits] >= '0' && error[digits] <= '9') {
      line = line * 10 + static_cast<size_t>(error[digits] - '0');
      ++digits;
    }
    if (digits == 5 || error.compare(digits, 2, ": ") != 0 || error.size() <= digits + 2)
      fail("error not of the form <name>:<line>: <text>: " + error, text);
    if (line == 0) fail("line 0 in " + error, text);
    std::vector<TimedEvent> before;
    std::string beforeError;
    if (!parseEvents(firstLines(text, line - 1), "fuzz", before, beforeError))
      fail("error on line " + std::to_string(line) + " but an earlier line is bad too: " + beforeError, text);
    std::string again;
    if (parseEvents(firstLines(text, line), "fuzz", before, again) || again != error)
      fail("the error names line " + std::to_string(line) + " but that line alone does not give it: " + error,
           text);
    return 0;
  }
  const size_t records = (file.hasLevel ? 1 : 0) + (file.hasEnd ? 1 : 0);
  if (events.size() + records != eventLines(text))
    fail(std::to_string(events.size()) + " events and " + std::to_string(records) + " records from " +
             std::to_string(eventLines(text)) + " event lines",
         text);
  if (file.level < 0 || file.end < 0 || (!file.hasLevel && file.level != 0) ||
      (!file.hasEnd && file.end != 0))
    fail("a record out of range", text);
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent& e = events[i].event;
    const bool mouse = e.kind == InputEvent::Kind::MouseButton;
    if (events[i].frame < 0 || (i > 0 && events[i].frame < events[i - 1].frame))
      fail("frames out of order", text);
    if (e.action < 0 || e.action > (mouse ? 1 : 2)) fail("action out of range", text);
    if (mouse && (!std::isfinite(e.point.x) || !std::isfinite(e.point.y)))
      fail("a point is not finite", text);
  }
  std::string written;
  std::string writeError;
  if (!formatEventsFile(file.level, file.end, events, written, writeError))
    fail("the writer refuses what was read: " + writeError, text);
  EventsFile reread;
  std::string rereadError;
  if (!parseEventsFile(written, "fuzz", reread, rereadError))
    fail("written events do not read: " + rereadError, text);
  if (!reread.hasLevel || !reread.hasEnd || reread.level != file.level || reread.end != file.end)
    fail("the records read back differently", text);
  if (reread.events.size() != events.size()) fail("written events read as a different count", text);
  for (size_t i = 0; i < events.size(); ++i) {
    if (!same(events[i], reread.events[i]))
      fail("event " + std::to_string(i) + " reads back differently", text);
  }
  return 0;
}
