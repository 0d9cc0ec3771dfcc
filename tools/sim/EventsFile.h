// The events file of the headless runner: which key or mouse-button event
// happens in which frame, one per line, so a run can be replayed exactly.
//
//   <frame> key <press|release|repeat> <a|d|w|space|escape|CODE>
//   <frame> mouse <press|release> <left|right|CODE> <x> <y>
//
// Blank lines and lines whose first non-blank character is '#' are skipped.
// Frames are whole numbers 0..2147483647 in non-decreasing order; CODE is a
// decimal key or button code; x and y are the cursor's world point, finite.
#pragma once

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

// Parses the whole text of an events file. On a malformed line returns false
// with `error` set to "<name>:<line>: <what is wrong>".
bool parseEvents(std::string_view text, const std::string& name, std::vector<TimedEvent>& events,
                 std::string& error);
