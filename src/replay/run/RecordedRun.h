// What a run recorded, as the events file that plays it again: the page
// saves it, the recorder writes it.
#pragma once

#include <string>

#include "run/Run.h"

// The recorded run as an events file's text: its start level, its frames so
// far and the events it was given. False, with `error` set, when the events
// cannot be written as a file.
bool recordedText(const Run& run, std::string& text, std::string& error);
