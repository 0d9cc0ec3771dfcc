// A run's time as players read it: minutes, seconds and hundredths of the
// game's own clock, which counts the rules' steps, not the wall's seconds.
#pragma once

#include <cstdint>
#include <string>

// "M:SS.hh" for `frames` frames (at least 0) at the rules' steps a second,
// truncated, never rounded up: a run is never said to be slower than it was,
// and a time shown is always one the run had reached. The minutes are not
// wrapped into hours (an hour's run is "60:00.00").
std::string runTimeText(int64_t frames);
