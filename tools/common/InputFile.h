// The few operations on an input file that each system does its own way:
// opening it for reading, telling a folder and a regular file's size, reading
// a piece, closing it. The bounded reader (BoundedRead.cpp) is built on these
// alone; BoundedReadPosix.cpp is the POSIX side, BoundedReadWindows.cpp the
// Windows one.
#pragma once

#include <cstddef>
#include <string>

struct InputFile {
  int fd = -1;          // the system's handle
  bool folder = false;  // the path names a folder
  size_t sizeHint = 0;  // a regular file's size; 0 where it is unknown
};

// Opens `path` for reading; on failure false with `why` saying so ("cannot open: ...").
bool openInputFile(const std::string& path, InputFile& file, std::string& why);

// Reads at most `size` bytes into `buffer`: the count, 0 at the end of the
// file, or -1 with `why` set.
long long readInputFile(InputFile& file, char* buffer, size_t size, std::string& why);

void closeInputFile(InputFile& file);
