// Progress of a long run on the error stream: nothing during its first
// second, then a line at most every half second. On a terminal the line is
// rewritten in place; otherwise (a log, a pipe) each is a plain line, at
// most one a second, so that logs stay short. The clock decides only when to
// print, never what the work does.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

struct Progress {
  std::FILE* out = stderr;
  bool terminal = false;
  std::chrono::steady_clock::time_point start{};
  std::chrono::steady_clock::time_point lastLine{};
  bool printed = false;
  size_t lastWidth = 0;  // of the line on the terminal, to blank what is left of a longer one
};

// A progress reporter on `out` that starts its clock now.
Progress startProgress(std::FILE* out);

// Seconds since the start.
double elapsedSeconds(const Progress& progress);

// Whether a line is due now.
bool progressDue(const Progress& progress);

// Prints `line` (without a newline) when one is due, or always with `force`
// once the first second has passed.
void reportProgress(Progress& progress, const std::string& line, bool force = false);

// Ends the line on a terminal, so that what follows starts on its own.
void finishProgress(Progress& progress);
