// Draws every picture of the game on the desktop: its queue, uploaded and
// drawn with one glDrawArrays(GL_POINTS) per frame from the one atlas texture.
// Built once after the OpenGL context is current; destroyed while it still is.
#pragma once

#include <cstdint>
#include <memory>

#include "gl/ShaderProgram.h"
#include "queue/SpriteQueue.h"

struct SpriteRenderer {
  SpriteQueue queue;     // what the presentation queues, one vertex a sprite
  uint32_t texture = 0;  // the atlas, on texture unit 0
  uint32_t vao = 0;
  uint32_t vbo = 0;  // room for MaxQueuedSprites vertices, overwritten from its start each frame
  int32_t atlasWidth = 0;
  int32_t atlasHeight = 0;
  ShaderProgram program;

  SpriteRenderer();
  ~SpriteRenderer();
  SpriteRenderer(const SpriteRenderer&) = delete;
  SpriteRenderer& operator=(const SpriteRenderer&) = delete;

  // Builds the shaders, the buffers, the texture and the sprite table from the
  // atlas's rectangles, which it takes over. Call once, after the queue's
  // setView.
  void init(std::unique_ptr<SpriteRect[]> rects);

  // Draws everything queued since the last flush, in queue order, clipped to
  // the world's rectangle (the scissor test is on for the draw alone), and
  // empties the queue. More than MaxQueuedSprites are reported and cut to the first
  // MaxQueuedSprites, so the draw never reads past the buffer.
  void flush();
};

// A renderer of the built-in atlas for a window or framebuffer of `width` x
// `height` pixels, its view set before init bakes the scale into the sprite
// sizes: how the game and every tool that draws bring one up. The OpenGL
// context must be current, and still be when the renderer goes.
std::unique_ptr<SpriteRenderer> newSpriteRenderer(int32_t width, int32_t height);
