// The events file: which key or mouse-button event happens in which frame,
// one per line, so that a run can be replayed exactly. The game's own format:
// the page saves and watches runs in it, the tools read and write it.
//
//   level <N>                 the level index the run starts on (default 0)
//   end <F>                   the number of frames the run takes
//   <frame> key <press|release|repeat> <a|d|w|space|escape|CODE>
//   <frame> mouse <press|release> <left|right|CODE> <x> <y>
//
// The two records are optional, each at most once, and come before every
// event. Blank lines and lines whose first non-blank character is '#' are
// skipped. Frames are whole numbers 0..2147483647 in non-decreasing order; N
// is 0..2147483647, F is 0..9223372036854775807; CODE is a decimal key or
// button code; x and y are the cursor's world point, finite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play/Input.h"

// One event line: an input event and the frame whose step it goes into.
struct TimedEvent {
  int32_t frame = 0;
  InputEvent event;
};

// A whole events file: its records, where present, and its events in order.
struct EventsFile {
  bool hasLevel = false;
  int32_t level = 0;  // the level record's index, 0 without one
  bool hasEnd = false;
  int64_t end = 0;  // the end record's frame count, 0 without one
  std::vector<TimedEvent> events;
};

// Why a text is no events file: its first malformed line, counted from 1
// with the blank and comment lines, and what is wrong there, in words for
// whoever wrote the file. Each reader words it for its own reader.
struct EventsError {
  size_t line = 0;
  std::string reason;
};

// Parses the whole text of an events file, records included; false, with
// `error` set and no events kept, at its first malformed line.
bool parseEventsFile(std::string_view text, EventsFile& file, EventsError& error);

// The tools' line for it: "<name>:<line>: <reason>".
std::string eventsErrorText(const std::string& name, const EventsError& error);

// Both at once, for the tools, which print the line as it comes.
bool parseEventsFile(std::string_view text, const std::string& name, EventsFile& file, std::string& error);

// The same, for a caller that wants the events alone: the records are read
// (and checked) but not returned.
bool parseEvents(std::string_view text, const std::string& name, std::vector<TimedEvent>& events,
                 std::string& error);

// The text of an events file that starts on `level` and takes `end` frames:
// both records, then one line per event, keys and buttons by name where
// they have one and points as "%.9g", so that every point reads back as the
// same float. Returns false, with `error` naming the first event the format
// cannot hold (frames out of order or negative, an action or a point the
// reader refuses) or a negative level or end, and leaves `text` untouched.
bool formatEventsFile(int32_t level, int64_t end, const std::vector<TimedEvent>& events, std::string& text,
                      std::string& error);
