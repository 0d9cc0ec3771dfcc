/*
 * Encodes RGBA pixels as a PNG through libpng, inside the callback that writeWholeFile runs on the
 * open file. A libpng error becomes a false return from writeRows, which makes writeWholeFile
 * report the failure and remove a regular file.
 */
#include "common/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "common/WholeFile.h"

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
  // A libpng error returns here a second time with a nonzero value. Both pointers were set before
  // setjmp and not changed since, so they still hold valid values to destroy.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // For width 3 the stride is 12 bytes, so row 2 starts at byte 24.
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
  // Checked before the file is opened, so a refused call leaves an existing file untouched.
  if (width <= 0 || height <= 0 || rgbaTopRowFirst == nullptr) {
    std::fprintf(stderr, "%s: nothing to write (%d x %d)\n", path.c_str(), width, height);
    return false;
  }
  return writeWholeFile(path, "picture",
                        [&](std::FILE* file) { return writeRows(file, width, height, rgbaTopRowFirst); });
}
