// A clean end on SIGINT, SIGTERM and SIGHUP (on Windows: Ctrl+C, Ctrl+Break,
// the console closing and the session's end): the frame loop sees the
// request, finishes its frame and ends as Escape ends it, so the window, the
// renderer and the windowing library are released and the desktop gets its
// own video mode back.
#pragma once

// Installs the handlers for the three signals, whatever their disposition
// was: a shell starts background jobs with SIGINT ignored. A handler only
// notes the request and restores the default action, so a second signal
// ends a game that no longer reaches the end of its frame.
void installStopSignals();

// True once one of the three signals has arrived, or the request was made.
bool stopRequested();

// Makes the same request as a signal, for the desktop's other ways to ask.
void requestStop();
