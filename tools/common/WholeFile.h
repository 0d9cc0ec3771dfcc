// Writing a picture file whole or not at all: a write that fails part way
// (a full disk often shows only when the last buffer is flushed) leaves no
// half-written file behind, but a device or a pipe given as the path must
// survive a failed write, so only a regular file is removed.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Opens `path` for writing, hands it to `write`, and closes it. On any
// failure reports one line on stderr ("PATH: could not write the WHAT", or
// the system's reason when the file cannot be opened) and returns false.
bool writeWholeFile(const std::string& path, const char* what, const std::function<bool(std::FILE*)>& write);
