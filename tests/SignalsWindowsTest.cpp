// A clean end from the console: Ctrl+C, even where it was ignored, only
// notes the request, which the frame loop then sees, and the process goes
// on. The handler runs on a thread of its own. (Wine sends no Ctrl+Break.)
//
// The event goes to a child process with a console of its own, which must
// report back: a handler that let the event through would end the process
// that receives it, and under wine with exit code 0, which in the test
// program itself would end the run part way and look like a pass.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/Signals.h"

namespace {

// What the child ends with when it saw the stop and was still running a
// while later: no way of being ended from outside gives this code.
constexpr int WentOnExitCode = 42;

// How long the child looks for the stop, and then how long it stays to show
// that the event did not end it: the console's default handling ends a
// process at once once a handler lets the event through.
constexpr std::chrono::milliseconds StopWaitLimit{5000};
constexpr std::chrono::milliseconds GoesOnFor{1000};

bool stopSeenWithin(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!stopRequested() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return stopRequested();
}

// The child's whole run: a console of its own to send the event to, Ctrl+C
// ignored there as in a program started in a new console group, the
// handlers installed, the event sent; what it saw goes to its error
// stream, which the parent reads.
[[noreturn]] void sendCtrlCAndReport() {
  FreeConsole();
  if (!AllocConsole()) {
    std::fprintf(stderr, "the child could get no console of its own\n");
    std::exit(1);
  }
  SetConsoleCtrlHandler(nullptr, TRUE);
  installStopSignals();
  if (stopRequested()) {
    std::fprintf(stderr, "a stop was requested before any event\n");
    std::exit(1);
  }
  if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
    std::fprintf(stderr, "the Ctrl+C event could not be sent\n");
    std::exit(1);
  }
  if (!stopSeenWithin(StopWaitLimit)) {
    std::fprintf(stderr, "no stop requested within %lld ms of Ctrl+C\n",
                 static_cast<long long>(StopWaitLimit.count()));
    std::exit(1);
  }
  std::this_thread::sleep_for(GoesOnFor);
  std::fprintf(stderr, "stop requested, and the process went on\n");
  std::exit(WentOnExitCode);
}

TEST(ConsoleEvents, CtrlCIsNotedEvenWhereIgnoredAndTheProcessGoesOn) {
  EXPECT_EXIT(sendCtrlCAndReport(), testing::ExitedWithCode(WentOnExitCode),
              "stop requested, and the process went on");
}

}  // namespace
