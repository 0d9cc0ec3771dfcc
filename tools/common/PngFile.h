// Writing pictures for the developer tools: the atlas sheet, the level
// screenshots and the desktop icons. Nothing in the game itself depends on
// this.
#pragma once

#include <cstdint>
#include <string>

// Writes an 8-bit RGBA PNG of width x height pixels, given as rows top first
// and left to right, 4 bytes per pixel with straight alpha. Returns false
// (after reporting on stderr) if the size is not positive, the pixels are
// missing, or the file can't be written; a half-written regular file is
// removed.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgbaTopRowFirst);
