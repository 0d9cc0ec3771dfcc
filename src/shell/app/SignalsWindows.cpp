// Windows has no SIGHUP, and its console does not end a program with
// signals but calls handlers on a thread of their own: Ctrl+C and
// Ctrl+Break, the console window closing, and (for a program with a
// console) log-off and shutdown.
#include <windows.h>

#include <csignal>

#include "app/Signals.h"

namespace {

// Set by the handler and by requestStop, read by the frame loop.
volatile std::sig_atomic_t stopSignalled = 0;

BOOL WINAPI onConsoleEvent(DWORD event) {
  // The second Ctrl+C or Ctrl+Break ends the process at once, as the
  // default handler does, for a game that no longer reaches its frame's end.
  if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && stopSignalled != 0) return FALSE;
  stopSignalled = 1;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // When this handler returns from the console closing, log-off or shutdown,
  // Windows ends the process. It waits instead, while the frame loop ends
  // the game; main's return then ends the process with exit code 0, and a
  // game that takes too long is ended by Windows after its few seconds.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void installStopSignals() {
  // Ctrl+C is taken even where the game was started with it ignored, as a
  // process of a new console group is.
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool stopRequested() { return stopSignalled != 0; }

void requestStop() { stopSignalled = 1; }
