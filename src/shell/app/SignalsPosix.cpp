#include <signal.h>

#include <csignal>
#include <initializer_list>

#include "app/Signals.h"

namespace {

// Set by the handler, read by the frame loop; nothing else is shared with it.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void onStopSignal(int number) {
  stopSignalled = 1;
  // The next one of these signals ends the process at once.
  std::signal(number, SIG_DFL);
}

}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

bool stopRequested() { return stopSignalled != 0; }

void requestStop() { stopSignalled = 1; }
