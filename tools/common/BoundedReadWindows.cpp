// The Windows side of the input file. Opened in binary mode: in the default
// text mode a CR LF would be read as LF and a Ctrl+Z would end the file, so
// the same file would mean other bytes than on POSIX. Windows has no
// O_CLOEXEC (its descriptors are not inherited by default).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "common/InputFile.h"

bool openInputFile(const std::string& path, InputFile& file, std::string& why) {
  file.fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY);
  if (file.fd < 0) {
    const int openError = errno;
    // Windows refuses to open a folder at all, where POSIX opens it and
    // then tells it apart: the same answer either way.
    struct _stat64 info {};
    if (openError == EACCES && ::_stat64(path.c_str(), &info) == 0 && (info.st_mode & _S_IFDIR) != 0) {
      file.folder = true;
      return true;
    }
    why = std::string("cannot open: ") + std::strerror(openError);
    return false;
  }
  struct _stat64 info {};
  if (::_fstat64(file.fd, &info) != 0) {
    why = std::string("cannot read: ") + std::strerror(errno);
    closeInputFile(file);
    return false;
  }
  file.folder = (info.st_mode & _S_IFDIR) != 0;
  file.sizeHint = (info.st_mode & _S_IFREG) != 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  return true;
}

long long readInputFile(InputFile& file, char* buffer, size_t size, std::string& why) {
  // _read takes an unsigned int count.
  const unsigned int count = size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);
  const int n = ::_read(file.fd, buffer, count);
  if (n >= 0) return n;
  why = std::string("cannot read: ") + std::strerror(errno);
  return -1;
}

void closeInputFile(InputFile& file) {
  if (file.fd >= 0) ::_close(file.fd);
  file.fd = -1;
}
