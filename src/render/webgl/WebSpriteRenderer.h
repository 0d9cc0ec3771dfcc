// Draws the sprite queue in a browser's WebGL2 context: the same 32-byte
// records, atlas and view as the desktop renderer, in one draw call a frame.
// The queue goes up as a float texture, two texels a sprite, and the vertex
// shader reads it by vertex number, so nothing is expanded on this side and
// the upload stays 32 bytes a sprite. Nothing touches WebGL before init.
#pragma once

#include <cstdint>
#include <optional>

#include "gl/ShaderProgram.h"
#include "queue/SpriteQueue.h"

struct WebSpriteRenderer {
  SpriteQueue queue;                     // what the presentation queues, one record a sprite
  std::optional<ShaderProgram> program;  // made by init, in the current context
  uint32_t vao = 0;                      // empty: the vertices carry no attributes
  uint32_t atlas = 0;                    // texture unit 0
  uint32_t records = 0;                  // texture unit 1: room for MaxQueuedSprites records
  int32_t width = 0;                     // the drawing buffer in pixels
  int32_t height = 0;

  WebSpriteRenderer() = default;
  ~WebSpriteRenderer();
  WebSpriteRenderer(const WebSpriteRenderer&) = delete;
  WebSpriteRenderer& operator=(const WebSpriteRenderer&) = delete;

  // Builds the program, the atlas and the record texture, and sets the view
  // and the fixed state for a drawing buffer of width x height pixels.
  void init(int32_t bufferWidth, int32_t bufferHeight);

  // A new drawing buffer size: the viewport, the view and the sprite table
  // (whose sizes hold the view's scale) follow it.
  void resize(int32_t bufferWidth, int32_t bufferHeight);

  // After the browser took the context away and gave it back, every object
  // of it is gone: makes them all again for the same buffer size.
  void rebuild();

  // Clears the buffer, then draws everything queued since the last flush in
  // queue order, clipped to the world's rectangle, and empties the queue.
  // More than MaxQueuedSprites are reported and cut to the first ones.
  void flush();
};
