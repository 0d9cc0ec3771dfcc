// Reading a PNG back as 8-bit RGBA, rows top first, for tests that look at
// what the picture tools wrote.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
};

// Reads the pixels of a PNG whose header is already in `image`.
inline std::string finishPng(png_image& image, const std::string& path, Picture& picture) {
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    const std::string message = path + ": " + image.message;
    png_image_free(&image);
    return message;
  }
  return "";
}

// Returns an empty message on success, else libpng's reason.
inline std::string readPng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return path + ": " + image.message;
  return finishPng(image, path, picture);
}

// The same for a PNG held in memory, such as a picture inside an icon file;
// `name` says which in the message.
inline std::string readPngBytes(const std::string& name, const uint8_t* bytes, size_t size,
                                Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) return name + ": " + image.message;
  return finishPng(image, name, picture);
}
