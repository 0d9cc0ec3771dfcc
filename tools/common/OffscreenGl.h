// An OpenGL 3.3 core context with an offscreen colour framebuffer of a given
// size, for drawing with the game's real renderer without showing a window:
// the level pictures and the renderer tests read their pixels back from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

struct OffscreenGl {
  GLFWwindow* window = nullptr;  // hidden; only its context is used
  uint32_t framebuffer = 0;
  uint32_t colour = 0;
  int32_t width = 0;
  int32_t height = 0;

  OffscreenGl() = default;
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // Makes the context current with the framebuffer bound and the game's fixed
  // render state set. On failure returns false and says why in `error`.
  bool open(int32_t width, int32_t height, std::string& error);

  // The framebuffer's pixels as RGBA8, top row first.
  std::vector<uint8_t> readRgba() const;
};
