// What the desktop asks of the game beyond the window, which differs from
// one platform to the next: where the error lines go, how finely the frame
// can sleep, and ending with the desktop's session.
#pragma once

struct GLFWwindow;

// Makes sure the error lines reach the console the game was started from.
// A Windows program of the Windows subsystem starts without one: it joins
// its parent's console where there is one and standard error does not
// already lead somewhere (a file, a pipe). Elsewhere standard error is there.
void attachErrorOutput();

// The one line that says why the game cannot start, on standard error; on
// Windows also in a message box when the line could reach no console, as
// when a player double-clicked the program.
void reportStartFailure(const char* line);

// For its lifetime, sleeps wake within a millisecond. Windows otherwise
// sleeps in ticks of about 15.6 ms, which would take each frame's sleep to
// the next tick and halve the frame rate; elsewhere sleeps are fine already.
class FineSleep {
 public:
  FineSleep();
  ~FineSleep();
  FineSleep(const FineSleep&) = delete;
  FineSleep& operator=(const FineSleep&) = delete;
};

// Ends the game, as Escape does, when the desktop's session ends (log-off,
// shutdown). On Windows that arrives only as a message to the window, which
// the windowing library does not pass on; elsewhere it comes as a signal.
void endWithSession(GLFWwindow* window);
