// Finding out before a long run or a play, not after it, that its output
// file cannot be written: the file is opened for appending, so that one
// already there keeps its bytes.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// Makes sure a file at `path` can be written, making an empty one where none
// was (`made` then says so, for the caller to remove it if nothing comes of
// the run). On failure false with `error` set to one line.
inline bool openableForWriting(const std::string& path, bool& made, std::string& error) {
  std::FILE* existing = std::fopen(path.c_str(), "rb");
  made = existing == nullptr;
  if (existing != nullptr) std::fclose(existing);
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    made = false;
    return false;
  }
  std::fclose(file);
  return true;
}

// The same, leaving nothing behind: a file made for the test is removed again.
inline bool canWriteFile(const std::string& path, std::string& error) {
  bool made = false;
  if (!openableForWriting(path, made, error)) return false;
  if (made) std::remove(path.c_str());
  return true;
}
