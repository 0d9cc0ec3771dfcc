#include "common/PngFile.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// Everything that touches libpng lives here, with only plain C data on the
// stack: libpng reports errors by longjmp, which would skip C++ destructors.
bool writeRows(FILE* file, int width, int height, const uint8_t* rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    png_write_row(png, rgba + static_cast<size_t>(row) * stride);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* rgbaTopRowFirst) {
  if (width <= 0 || height <= 0 || rgbaTopRowFirst == nullptr) {
    std::fprintf(stderr, "%s: nothing to write (%d x %d)\n", path.c_str(), width, height);
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  // Only a half-written regular file is cleaned up; a device or a pipe given
  // as the path must survive a failed write.
  struct stat info {};
  const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  bool ok = writeRows(file, width, height, rgbaTopRowFirst);
  // A full disk often shows only when the last buffer is flushed.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the picture\n", path.c_str());
    if (regular) std::remove(path.c_str());
  }
  return ok;
}
