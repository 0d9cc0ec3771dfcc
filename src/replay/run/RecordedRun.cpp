/*
 * Writes a run's recorded events, with its frame count as end.
 */
#include "run/RecordedRun.h"

bool recordedText(const Run& run, std::string& text, std::string& error) {
  return formatEventsFile(run.startLevel, run.frame, run.recorded, text, error);
}
