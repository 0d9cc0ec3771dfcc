#include "BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "OpenForReading.h"

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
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
  const Descriptor file{::open(path.c_str(), OpenForReading)};
  if (file.fd < 0) {
    const int openError = errno;
    // Windows refuses to open a folder at all, where POSIX opens it and
    // fails to read it: the same line either way.
    struct stat info {};
    if (openError == EACCES && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      return fail(path, "cannot read: it is a folder", bytes, error);
    return fail(path, std::string("cannot open: ") + std::strerror(openError), bytes, error);
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0)
    return fail(path, std::string("cannot read: ") + std::strerror(errno), bytes, error);
  if (S_ISDIR(info.st_mode)) return fail(path, "cannot read: it is a folder", bytes, error);

  try {
    // A regular file says how much room it needs; anything else grows as
    // it is read. Either way no more than limit + 1 bytes are ever held.
    if (S_ISREG(info.st_mode) && info.st_size > 0)
      bytes.reserve(std::min(static_cast<size_t>(info.st_size), limit) + 1);
    char buffer[65536];
    for (;;) {
      const size_t room = limit + 1 - bytes.size();
      const ssize_t n = ::read(file.fd, buffer, std::min(sizeof buffer, room));
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(path, std::string("cannot read: ") + std::strerror(errno), bytes, error);
      }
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
