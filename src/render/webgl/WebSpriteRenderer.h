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
#include "webgl/FrameFence.h"

// Milliseconds of the page's clock between two flushes that ask after
// OpenGL's errors, so that a failure that arises in the steady frames is
// still told within about ten seconds.
inline constexpr double ErrorCheckMillis = 10000.0;

struct WebSpriteRenderer {
  SpriteQueue queue;                     // what the presentation queues, one record a sprite
  std::optional<ShaderProgram> program;  // made by init, in the current context
  uint32_t vao = 0;                      // empty: the vertices carry no attributes
  uint32_t atlas = 0;                    // texture unit 0
  uint32_t records = 0;                  // texture unit 1: room for MaxQueuedSprites records
  int32_t width = 0;                     // the drawing buffer in pixels
  int32_t height = 0;
  FrameFence lastDraw;           // after the last flush's draw, set by the page's entry
  bool checkOwed = true;         // the next flush asks after errors: set by init and a resize
  double nextCheckMillis = 0.0;  // the page's clock when a flush asks again after errors

  WebSpriteRenderer() = default;
  ~WebSpriteRenderer();
  WebSpriteRenderer(const WebSpriteRenderer&) = delete;
  WebSpriteRenderer& operator=(const WebSpriteRenderer&) = delete;

  // Builds the program, the atlas and the record texture, and sets the view
  // and the fixed state for a drawing buffer of width x height pixels.
  void init(int32_t bufferWidth, int32_t bufferHeight);

  // A new drawing buffer size: the viewport, the view and the sprite table
  // (whose sizes hold the view's scale) follow it, and the next flush asks
  // after errors.
  void resize(int32_t bufferWidth, int32_t bufferHeight);

  // After the browser took the context away and gave it back, every object
  // of it is gone: makes them all again for the same buffer size.
  void rebuild();

  // Draws everything queued since the last flush in queue order, clipped to
  // the world's rectangle, and empties the queue, as the desktop's renderer
  // does. More than MaxQueuedSprites are reported and cut to the first ones.
  // Each question after an error waits for the graphics process, so the
  // flush asks after its calls (with the desktop's messages) only when owed
  // or when ErrorCheckMillis have passed on the page's clock since it last
  // asked; in between it makes no call that waits.
  void flush(double nowMillis);
};
