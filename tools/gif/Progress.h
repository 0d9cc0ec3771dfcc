// Progress of a long run on the error stream: nothing for the first second,
// then one line, rewritten in place when the stream is a terminal and
// written anew once a second when it is a file or a pipe.
#pragma once

#include <chrono>
#include <string>

struct Progress {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  Clock::time_point lastShown;
  bool terminal = false;
  bool shown = false;  // a line has been written
};

// Starts timing; whether the error stream is a terminal is read here.
void startProgress(Progress& progress);

// Whether a new line is due; cheap, so it can be asked every step.
bool progressDue(const Progress& progress);

// Writes the line (without its end) if it is due.
void showProgress(Progress& progress, const std::string& line);

// Ends the progress: a last line if any was shown, and the terminal's line
// closed.
void endProgress(Progress& progress, const std::string& line);
