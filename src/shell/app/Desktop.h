// What the desktop asks of the game beyond the window, which differs from
// one platform to the next: where the error lines go, how finely the frame
// can sleep, ending with the desktop's session, and letting an installer see
// that the game runs.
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

// The same for a game that cannot have the OpenGL 3.3 it draws with, which
// is the graphics driver's to give: the message box on Windows also says to
// update the driver, with what the windowing library last reported under
// it. The error stream gets the line alone, as for any other failure.
void reportGraphicsFailure(const char* line);

// Keeps the game controller library that the windowing library loads for
// joysticks loaded until the process ends, where unloading it could run
// into a thread of its own (wine's runs one: the process then crashed at its
// end). Elsewhere there is no such library.
void keepControllerLibraryLoaded();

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

// For its lifetime, the installer and the uninstaller can see that the game
// runs: Windows cannot replace or remove a program in use, so they ask the
// player to close it first. On Windows it is a named mutex, which they look
// for by name; elsewhere a package manager replaces a running program
// without harm, and there is nothing to see.
class RunningMark {
 public:
  RunningMark();
  ~RunningMark();
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

  void* handle = nullptr;  // the mutex's handle, where there is one
};
