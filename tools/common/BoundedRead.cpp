#include "common/BoundedRead.h"

#include <algorithm>
#include <new>
#include <string>

#include "common/InputFile.h"

namespace {

// Closes the file on every way out.
struct OpenFile {
  InputFile file;
  ~OpenFile() { closeInputFile(file); }
};

bool fail(const std::string& path, const std::string& what, std::string& bytes, std::string& error) {
  bytes.clear();
  bytes.shrink_to_fit();
  try {
    error = path + ": " + what;
  } catch (const std::bad_alloc&) {
    error.clear();  // nothing can be said without memory; the caller still sees the failure
  }
  return false;
}

}  // namespace

bool readBoundedFile(const std::string& path, std::string& bytes, std::string& error, size_t limit) {
  bytes.clear();
  std::string why;
  try {
    OpenFile open;
    if (!openInputFile(path, open.file, why)) return fail(path, why, bytes, error);
    if (open.file.folder) return fail(path, "cannot read: it is a folder", bytes, error);
    // A regular file says how much room it needs; anything else grows as
    // it is read. Either way no more than limit + 1 bytes are ever held.
    if (open.file.sizeHint > 0) bytes.reserve(std::min(open.file.sizeHint, limit) + 1);
    char buffer[65536];
    for (;;) {
      const size_t room = limit + 1 - bytes.size();
      const long long n = readInputFile(open.file, buffer, std::min(sizeof buffer, room), why);
      if (n < 0) return fail(path, why, bytes, error);
      if (n == 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
      if (bytes.size() > limit)
        return fail(path,
                    "longer than " + std::to_string(limit) + " bytes, the most a tool reads from one file",
                    bytes, error);
    }
  } catch (const std::bad_alloc&) {
    return fail(path, "out of memory while reading", bytes, error);
  }
  return true;
}
