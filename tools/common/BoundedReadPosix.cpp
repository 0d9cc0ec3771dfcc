/*
 * Gives readBoundedFile its POSIX file access: one descriptor is opened, examined, read piecewise
 * until 0 marks the end, then closed.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/InputFile.h"

bool openInputFile(const std::string& path, InputFile& file, std::string& why) {
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    // Taken before closing, because close may overwrite errno.
    why = std::string("cannot read: ") + std::strerror(errno);
    closeInputFile(file);
    return false;
  }
  // By the open file, not the path, so that what is read is what was looked at.
  file.folder = S_ISDIR(info.st_mode);
  file.sizeHint = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  return true;
}

long long readInputFile(InputFile& file, char* buffer, size_t size, std::string& why) {
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, size);
    if (n >= 0) return n;
    // A signal that arrives before any data gives EINTR, so the read is tried again.
    if (errno != EINTR) {
      why = std::string("cannot read: ") + std::strerror(errno);
      return -1;
    }
  }
}

void closeInputFile(InputFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  // Makes a second close harmless: after a failed fstat, OpenFile's destructor closes again.
  file.fd = -1;
}
