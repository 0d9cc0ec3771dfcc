// Reading an input file of a tool whole, with a bound on its size: an events
// file, a fuzz input. A regular file, a pipe and /dev/stdin all work; what
// is read is bounded, not what the file says its size is, since a pipe's
// size is unknown until read and /dev/zero never ends.
#pragma once

#include <cstddef>
#include <string>

// The most a tool reads from one input file: 64 MiB.
inline constexpr size_t MaxInputBytes = size_t{64} * 1024 * 1024;

// Reads the whole of the file at `path` into `bytes`: opens it, refuses a
// directory (by fstat of the open file), then reads at most `limit` + 1
// bytes. Returns true when the file ended within `limit` bytes. Otherwise
// returns false with `bytes` empty and `error` set to one line that starts
// with "<path>: " and says what is wrong: it cannot be opened or read, it is
// a directory, it is longer than `limit` bytes, or there is no memory for
// it. Never throws.
bool readBoundedFile(const std::string& path, std::string& bytes, std::string& error,
                     size_t limit = MaxInputBytes);
