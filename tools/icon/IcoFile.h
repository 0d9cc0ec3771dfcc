// Writing a Windows icon file: several square pictures of one icon, each
// stored as a PNG inside the .ico container, which Windows reads since Vista.
// PNG entries keep even the 256-pixel picture small.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One picture of the icon: `side` x `side` pixels, rows top first, 4 bytes
// per pixel (RGBA, straight alpha).
struct IcoImage {
  int side = 0;
  std::vector<uint8_t> rgba;
};

// The sides an .ico can hold: one byte in its directory, 0 standing for 256.
inline constexpr int IcoMaxSide = 256;

// Writes the pictures, in the order given, as one .ico file. Returns false
// (after reporting on stderr) when there is no picture, a side is out of
// 1..IcoMaxSide or does not match its pixels, or the file can't be written;
// a half-written regular file is removed.
bool writeIco(const std::string& path, const std::vector<IcoImage>& images);
