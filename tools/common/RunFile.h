// Runs on disk, as the tools read and write them: an events file read whole
// from a path, with the bound every tool reads an input with, and one written
// to a path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventsFile.h"
#include "run/Replay.h"
#include "run/RunCheck.h"

// Reads and parses the events file at `path` (bounded in size, as every
// tool reads one). On failure returns false with `error` set to one line.
bool readReplay(const std::string& path, Replay& replay, std::string& error);

// The same, with the file's check line where it has one, for a tool that
// says whether the run ends where the file was written to end.
bool readReplay(const std::string& path, Replay& replay, std::optional<RunCheck>& check, std::string& error);

// The same, for a tool that wants the file's records as they were written.
bool readEventsFile(const std::string& path, EventsFile& file, std::string& error);

// formatEventsFile, then `check` (the check line of the run these events
// played, from the code that played it), written to the file at `path`,
// replacing it. Returns false with `error` set to "<path>: <what went
// wrong>" when the events cannot be written or the file cannot be written
// in full.
bool writeEventsFile(const std::string& path, int32_t level, int64_t end,
                     const std::vector<TimedEvent>& events, std::string_view check, std::string& error);
