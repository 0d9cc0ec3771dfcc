/*
 * Limits how often a long run prints, using a steady clock that changes to the system time don't
 * affect. startProgress sets the clock, reportProgress prints when progressDue allows it, and
 * endProgress closes the line. printLine records the time and the fact of each print, on which the
 * next decision depends.
 */
#include "common/Progress.h"

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double QuietSeconds = 1.0;     // a short run prints nothing
constexpr double TerminalSeconds = 0.2;  // between rewrites of the line in place
constexpr double LogSeconds = 1.0;       // between plain lines

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void printLine(Progress& progress, const std::string& line) {
  if (progress.terminal)
    std::fprintf(progress.out, "\r%s\033[K", line.c_str());  // back to the line's start, the old tail erased
  else
    std::fprintf(progress.out, "%s\n", line.c_str());
  // Without a newline, a rewritten terminal line could otherwise stay in the buffer.
  std::fflush(progress.out);
  progress.printed = true;
  progress.lastLine = Clock::now();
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
  // The first line is due as soon as the quiet second is over; on a terminal, one printed at 1.0 s
  // makes the next due at 1.2 s.
  if (!progress.printed) return true;
  return secondsBetween(progress.lastLine, now) >= (progress.terminal ? TerminalSeconds : LogSeconds);
}

void reportProgress(Progress& progress, const std::string& line) {
  if (progressDue(progress)) printLine(progress, line);
}

void endProgress(Progress& progress, const std::string& lastLine) {
  // The last line ignores the interval between lines, so the final state is shown even just after
  // another line.
  if (elapsedSeconds(progress) >= QuietSeconds) printLine(progress, lastLine);
  if (progress.terminal && progress.printed) {
    std::fputc('\n', progress.out);
    std::fflush(progress.out);
  }
  progress.printed = false;
}
