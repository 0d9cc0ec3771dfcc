#include <iostream>

#include "app/Desktop.h"

// A POSIX program inherits its standard error and sleeps finely; the end of
// the session is SIGHUP or SIGTERM, which app/Signals.h handles.
void attachErrorOutput() {}

void reportStartFailure(const char* line) { std::cerr << line << std::endl; }

void reportGraphicsFailure(const char* line) { reportStartFailure(line); }

void keepControllerLibraryLoaded() {}

FineSleep::FineSleep() = default;
FineSleep::~FineSleep() = default;

void endWithSession(GLFWwindow*) {}

RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;
