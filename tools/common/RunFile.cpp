/*
 * Reads events files in two steps, bounded read and then parse, and writes them from text built in
 * memory. The first step that fails sets the error and stops the rest.
 */
#include "common/RunFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/BoundedRead.h"

bool readEventsFile(const std::string& path, EventsFile& file, std::string& error) {
  std::string text;
  return readBoundedFile(path, text, error) && parseEventsFile(text, path, file, error);
}

bool readReplay(const std::string& path, Replay& replay, std::optional<RunCheck>& check, std::string& error) {
  std::string text;
  EventsFile file;
  if (!readBoundedFile(path, text, error) || !parseEventsFile(text, path, file, error)) return false;
  replay = replayOf(std::move(file));
  // The check line is looked up in the raw text, not in the parsed records.
  check = findCheck(text);
  return true;
}

bool readReplay(const std::string& path, Replay& replay, std::string& error) {
  std::optional<RunCheck> check;
  return readReplay(path, replay, check, error);
}

bool writeEventsFile(const std::string& path, int32_t level, int64_t end,
                     const std::vector<TimedEvent>& events, std::string_view check, std::string& error) {
  std::string text;
  std::string problem;
  // Formatted before the file is opened, because opening with "wb" empties it: events that cannot
  // be formatted leave the old file intact.
  if (!formatEventsFile(level, end, events, text, problem)) {
    error = path + ": cannot write the events: " + problem;
    return false;
  }
  text += check;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Saved now because fclose may overwrite errno.
  const int writeErrno = errno;
  // fclose flushes what is still buffered, so a full disk may show only here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    // If the write succeeded, the failure came from fclose and errno is its own.
    error = path + ": cannot write: " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}
