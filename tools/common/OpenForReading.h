// The flags a tool opens its input files with. On POSIX the descriptor is
// not handed to programs the tool might start; Windows has no such flag, but
// there a file opened without O_BINARY has its CR LF read as LF and stops at
// the first Ctrl+Z, which would make the same file mean other bytes.
#pragma once

#include <fcntl.h>

#ifdef _WIN32
inline constexpr int OpenForReading = O_RDONLY | O_BINARY;
#else
inline constexpr int OpenForReading = O_RDONLY | O_CLOEXEC;
#endif
