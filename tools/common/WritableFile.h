// Finding out before a long run, not after it, that its output file cannot
// be written: the file is opened for appending, so that one already there
// keeps its bytes, and one made only for the test is removed again.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

inline bool canWriteFile(const std::string& path, std::string& error) {
  std::FILE* existing = std::fopen(path.c_str(), "rb");
  const bool existed = existing != nullptr;
  if (existing != nullptr) std::fclose(existing);
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  std::fclose(file);
  if (!existed) std::remove(path.c_str());
  return true;
}
