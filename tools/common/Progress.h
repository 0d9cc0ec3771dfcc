// Progress of a long run on a stream (the error stream, as a rule): nothing
// during its first second, then a line when one is due. On a terminal the
// line is rewritten in place; otherwise (a log, a pipe) each is a plain line,
// at most one a second, so that logs stay short. The clock decides only when
// to print, never what the work does.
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
};

// A progress reporter on `out` that starts its clock now.
Progress startProgress(std::FILE* out);

// Seconds since the start.
double elapsedSeconds(const Progress& progress);

// Whether a line is due now; cheap, so it can be asked every step.
bool progressDue(const Progress& progress);

// Prints `line` (without a newline) when one is due.
void reportProgress(Progress& progress, const std::string& line);

// Ends the progress: `lastLine` once the run has taken over its quiet
// second, and the terminal's line closed, so that what follows starts on its
// own line.
void endProgress(Progress& progress, const std::string& lastLine);
