/*
 * Runs a caller's writer on a freshly emptied file and counts success only once the close succeeds
 * too.
 */
#include "common/WholeFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

bool writeWholeFile(const std::string& path, const char* what, const std::function<bool(std::FILE*)>& write) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  struct stat info {};
  const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  bool ok = write(file);
  // fclose stands first in the condition so that the file is closed even when the writer failed.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the %s\n", path.c_str(), what);
    if (regular) std::remove(path.c_str());
  }
  return ok;
}
