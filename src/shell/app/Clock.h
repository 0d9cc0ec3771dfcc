// The process clock: whole milliseconds of wall time since the process
// started. It keeps running while the thread sleeps, so frame pacing can
// measure work and sleep alike.
#pragma once

#include <cstdint>

int64_t processClockMillis();

// Blocks the calling thread for a whole number of milliseconds.
void sleepMillis(int32_t millis);
