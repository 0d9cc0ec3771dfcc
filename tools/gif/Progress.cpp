#include "Progress.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Silent while a run is this short.
constexpr auto QuietStart = std::chrono::seconds(1);
// A terminal's line is redrawn this often; a file gets a line this seldom.
constexpr auto TerminalInterval = std::chrono::milliseconds(100);
constexpr auto PlainInterval = std::chrono::seconds(1);

void writeLine(const Progress& progress, const std::string& line) {
  if (progress.terminal)
    std::fprintf(stderr, "\r%s\033[K", line.c_str());  // back to the line's start, the old tail erased
  else
    std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

void startProgress(Progress& progress) {
  progress.start = Progress::Clock::now();
  progress.lastShown = progress.start;
  progress.terminal = isatty(STDERR_FILENO) == 1;
  progress.shown = false;
}

bool progressDue(const Progress& progress) {
  const auto now = Progress::Clock::now();
  if (now - progress.start < QuietStart) return false;
  return !progress.shown ||
         now - progress.lastShown >= (progress.terminal ? TerminalInterval : PlainInterval);
}

void showProgress(Progress& progress, const std::string& line) {
  if (!progressDue(progress)) return;
  writeLine(progress, line);
  progress.lastShown = Progress::Clock::now();
  progress.shown = true;
}

void endProgress(Progress& progress, const std::string& line) {
  if (!progress.shown) return;
  writeLine(progress, line);
  if (progress.terminal) std::fputc('\n', stderr);
}
