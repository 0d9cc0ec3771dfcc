/*
 * Decides by a steady clock when a line may be printed and writes it in place or as a log line;
 * startProgress comes first, finishProgress last.
 */
#include "Progress.h"

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double QuietSeconds = 1.0;     // a short run prints nothing
constexpr double TerminalSeconds = 0.5;  // between rewrites of the line in place
constexpr double LogSeconds = 1.0;       // between plain lines

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

Progress startProgress(std::FILE* out) {
  Progress p;
  p.out = out;
  p.terminal = isatty(fileno(out)) != 0;
  p.start = Clock::now();
  p.lastLine = p.start;
  return p;
}

double elapsedSeconds(const Progress& progress) { return secondsBetween(progress.start, Clock::now()); }

bool progressDue(const Progress& progress) {
  const Clock::time_point now = Clock::now();
  if (secondsBetween(progress.start, now) < QuietSeconds) return false;
  // The first line is due as soon as the quiet second is over; the interval counts only from a
  // line already printed.
  if (!progress.printed) return true;
  return secondsBetween(progress.lastLine, now) >= (progress.terminal ? TerminalSeconds : LogSeconds);
}

void reportProgress(Progress& progress, const std::string& line, bool force) {
  // `force` skips the interval between lines but not the quiet second.
  if (!progressDue(progress) && !(force && elapsedSeconds(progress) >= QuietSeconds)) return;
  if (progress.terminal) {
    // A shorter line is padded with spaces to cover the last one: 72 characters after 80 get 8
    // spaces.
    const size_t pad = progress.lastWidth > line.size() ? progress.lastWidth - line.size() : 0;
    std::fprintf(progress.out, "\r%s%*s", line.c_str(), static_cast<int>(pad), "");
    progress.lastWidth = line.size();
  } else {
    std::fprintf(progress.out, "%s\n", line.c_str());
  }
  std::fflush(progress.out);
  progress.printed = true;
  progress.lastLine = Clock::now();
}

void finishProgress(Progress& progress) {
  if (progress.terminal && progress.printed) {
    std::fputc('\n', progress.out);
    std::fflush(progress.out);
  }
  // Forgetting the printed line makes the next one due at once, with nothing to blank; the start
  // time stays.
  progress.printed = false;
  progress.lastWidth = 0;
}
