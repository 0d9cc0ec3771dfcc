// A clean end on a signal: the handlers go in whatever the signals' old
// dispositions were, the first signal only notes the request, and it puts
// the default action back so that a second one ends the process.
#include <gtest/gtest.h>
#include <signal.h>

#include "app/Signals.h"

namespace {

using Handler = void (*)(int);

Handler handlerOf(int number) {
  struct sigaction now {};
  sigaction(number, nullptr, &now);
  return now.sa_handler;
}

TEST(StopSignals, AreCaughtEvenWhereIgnoredAndNotedOnce) {
  // As a shell starts a background job: SIGINT ignored.
  signal(SIGINT, SIG_IGN);
  installStopSignals();
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_NE(handlerOf(number), SIG_IGN) << "signal " << number;
    EXPECT_NE(handlerOf(number), SIG_DFL) << "signal " << number;
  }
  EXPECT_FALSE(stopRequested());

  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(stopRequested());
  // The next SIGTERM would end the process; the other two are still caught.
  EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
  EXPECT_NE(handlerOf(SIGINT), SIG_DFL);
  EXPECT_NE(handlerOf(SIGHUP), SIG_DFL);

  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_TRUE(stopRequested());
  EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
