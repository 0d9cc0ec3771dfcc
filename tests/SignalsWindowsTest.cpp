// A clean end from the console: Ctrl+C, even where it was ignored, only
// notes the request, which the frame loop then sees, and the process goes
// on. The handler runs on a thread of its own. (Wine sends no Ctrl+Break.)
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "app/Signals.h"

namespace {

bool stopSeenWithin(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!stopRequested() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return stopRequested();
}

TEST(ConsoleEvents, CtrlCIsNotedEvenWhereIgnoredAndTheProcessGoesOn) {
  // The test program gets a console of its own to send the event to.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  // As a program started in a new console group: Ctrl+C ignored.
  SetConsoleCtrlHandler(nullptr, TRUE);
  installStopSignals();
  EXPECT_FALSE(stopRequested());
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  EXPECT_TRUE(stopSeenWithin(std::chrono::seconds(5)));
}

}  // namespace
