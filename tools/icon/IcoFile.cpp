#include "IcoFile.h"

#include <png.h>

#include <cstdio>

#include "common/WholeFile.h"

namespace {

constexpr size_t HeaderBytes = 6;  // reserved, type, count: three 16-bit words
constexpr size_t EntryBytes = 16;  // one directory entry per picture
constexpr uint16_t IconType = 1;   // 1 is an icon, 2 a cursor
constexpr uint16_t BitsPerPixel = 32;

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xff));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

// The picture as PNG bytes, through libpng's simplified writer, which reports
// failure by its return value and never jumps out of the caller.
bool encodePng(const IcoImage& image, std::vector<uint8_t>& png) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = static_cast<png_uint_32>(image.side);
  info.height = static_cast<png_uint_32>(image.side);
  info.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  if (!png_image_write_get_memory_size(info, bytes, 0, image.rgba.data(), 0, nullptr)) return false;
  png.assign(bytes, 0);
  if (!png_image_write_to_memory(&info, png.data(), &bytes, 0, image.rgba.data(), 0, nullptr)) return false;
  png.resize(bytes);
  return true;
}

}  // namespace

bool writeIco(const std::string& path, const std::vector<IcoImage>& images) {
  if (images.empty()) {
    std::fprintf(stderr, "%s: no picture to write\n", path.c_str());
    return false;
  }
  std::vector<std::vector<uint8_t>> pngs(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const IcoImage& image = images[i];
    const size_t side = static_cast<size_t>(image.side);
    if (image.side < 1 || image.side > IcoMaxSide || image.rgba.size() != side * side * 4) {
      std::fprintf(stderr, "%s: picture %zu is not a square of 1 to %d pixels\n", path.c_str(), i,
                   IcoMaxSide);
      return false;
    }
    if (!encodePng(image, pngs[i])) {
      std::fprintf(stderr, "%s: could not encode picture %zu\n", path.c_str(), i);
      return false;
    }
  }

  std::vector<uint8_t> bytes;
  put16(bytes, 0);
  put16(bytes, IconType);
  put16(bytes, static_cast<uint32_t>(images.size()));
  // The pictures follow the directory, one after the other.
  size_t offset = HeaderBytes + EntryBytes * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    const uint8_t side = static_cast<uint8_t>(images[i].side == IcoMaxSide ? 0 : images[i].side);
    bytes.push_back(side);  // width
    bytes.push_back(side);  // height
    bytes.push_back(0);     // no palette
    bytes.push_back(0);     // reserved
    put16(bytes, 1);        // colour planes
    put16(bytes, BitsPerPixel);
    put32(bytes, static_cast<uint32_t>(pngs[i].size()));
    put32(bytes, static_cast<uint32_t>(offset));
    offset += pngs[i].size();
  }
  for (const std::vector<uint8_t>& png : pngs) bytes.insert(bytes.end(), png.begin(), png.end());

  return writeWholeFile(path, "icon", [&](std::FILE* file) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  });
}
